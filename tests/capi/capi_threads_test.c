/* Several threads call the C entry point at once, each with objects of its
 * own, on the same database file: every answer, result and written-back
 * options, must be the one a single thread gets for the same call.
 * Takes the database file (a small demo database) and its current year. */
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "qomar_ledger.h"

enum { kThreads = 4, kRounds = 2, kMaxCalls = 8 };

struct Call {
  const char* class_name;
  const char* method;
  const char* arguments; /* "%1$s" stands for the descriptor, "%2$d" for the year */
  const char* shows;     /* what the result or the options hold when the call found data */
};

static const struct Call kCalls[] = {
    {"clsStmt", "GetCur", "{\"sdsn\": \"%1$s\"}", "\"FNumber\": "},
    {"NewLedger", "GetGenLdg",
     "{\"sdsn\": \"%1$s\", \"prop\": {\"iStartYear\": %2$d, \"iStartPeriod\": 1, \"iEndYear\": %2$d, "
     "\"iEndPeriod\": 3, \"CustomerNumberFrom\": \"01.001\", \"CustomerNumberTo\": \"01.005\", \"CurrencyID\": 0, "
     "\"FItemClassID\": 1}}",
     "\"FEndBalance\": "},
    {"NewLedger", "GetDataForReport",
     "{\"sdsn\": \"%1$s\", \"arp\": true, \"prop\": {\"ARP\": true, \"DataType\": \"endb\", \"Year\": 0, "
     "\"StartPeriod\": 0, \"EndPeriod\": 0}}",
     "\"bFCheckAccount\": "},
    {"NewLedger", "GetContactAge",
     "{\"sdsn\": \"%1$s\", \"rsUnage\": [30, 60, 90], \"prop\": {\"DateTo\": \"%2$d-03-31\"}}", "\"FSum\": "},
};
enum { kCallCount = sizeof kCalls / sizeof kCalls[0] };

/* What one call answered: the result and the options, or the error. */
struct Answer {
  int32_t number;
  char* result;
  char* options;
  char* error;
};

static char descriptor[1024];
static int year;
static struct Answer expected[kCallCount];

static char* copy(const char* text) {
  char* c = malloc(strlen(text) + 1);
  if (c) strcpy(c, text);
  return c;
}

static struct Answer answer(const struct Call* call) {
  char arguments[2048];
  qomar_object* object = NULL;
  qomar_error* error = NULL;
  struct Answer a = {0, NULL, NULL, NULL};
  snprintf(arguments, sizeof arguments, call->arguments, descriptor, year);
  a.number = qomar_create(call->class_name, &object, &error);
  if (a.number == 0) a.number = qomar_invoke_ex(object, call->method, arguments, &a.result, &a.options, &error);
  if (a.number != 0) a.error = copy(qomar_error_description(error));
  qomar_error_free(error);
  qomar_release(object);
  return a;
}

static void free_answer(struct Answer* a) {
  qomar_free_string(a->result);
  qomar_free_string(a->options);
  free(a->error);
}

static int same(const char* a, const char* b) { return (a == NULL && b == NULL) || (a && b && strcmp(a, b) == 0); }

/* Each thread makes every call kRounds times, starting at a different call,
 * and counts the answers that differ from the single-threaded ones. */
static void* run_thread(void* argument) {
  const int thread = (int)(size_t)argument;
  size_t differences = 0;
  for (int i = 0; i < kRounds * kCallCount; ++i) {
    const int c = (thread + i) % kCallCount;
    struct Answer a = answer(&kCalls[c]);
    if (a.number != expected[c].number || !same(a.result, expected[c].result) ||
        !same(a.options, expected[c].options)) {
      printf("FAIL thread %d, %s.%s: number 0x%08X (%s)\nresult\n%s\noptions\n%s\n", thread, kCalls[c].class_name,
             kCalls[c].method, (unsigned)a.number, a.error ? a.error : "", a.result ? a.result : "(none)",
             a.options ? a.options : "(none)");
      ++differences;
    }
    free_answer(&a);
  }
  return (void*)differences;
}

int main(int argc, char** argv) {
  pthread_t threads[kThreads];
  size_t failures = 0;
  if (argc != 3) {
    fprintf(stderr, "usage: %s DATABASE YEAR\n", argv[0]);
    return 2;
  }
  snprintf(descriptor, sizeof descriptor,
           "ConnectString={Provider=SQLite;Data Source=%s};UserID=1;UserName=administrator;LANGUAGE=chs;SubID=AR",
           argv[1]);
  year = atoi(argv[2]);
  for (int c = 0; c < kCallCount; ++c) {
    expected[c] = answer(&kCalls[c]);
    /* The single-threaded answers must be worth comparing: rows, or options written back. */
    if (expected[c].number != 0 ||
        (!strstr(expected[c].result, kCalls[c].shows) && !strstr(expected[c].options, kCalls[c].shows))) {
      printf("FAIL single-threaded %s.%s: number 0x%08X (%s) result %s\n", kCalls[c].class_name, kCalls[c].method,
             (unsigned)expected[c].number, expected[c].error ? expected[c].error : "",
             expected[c].result ? expected[c].result : "(none)");
      ++failures;
    }
  }
  for (int t = 0; t < kThreads; ++t) {
    if (pthread_create(&threads[t], NULL, run_thread, (void*)(size_t)t) != 0) {
      printf("FAIL cannot start thread %d\n", t);
      return 1;
    }
  }
  for (int t = 0; t < kThreads; ++t) {
    void* differences = NULL;
    pthread_join(threads[t], &differences);
    failures += (size_t)differences;
  }
  for (int c = 0; c < kCallCount; ++c) free_answer(&expected[c]);
  if (failures == 0) printf("ok\n");
  return failures == 0 ? 0 : 1;
}
