/* Calls the engine through its C entry point, as a C program would: each case
 * creates an object by class name, calls a method by name with JSON arguments
 * and compares the whole JSON result, or the error's number and source.
 * Takes the database file (a new database with a second currency, USD). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "qomar_ledger.h"

/* The casts make each constant an int32_t like the numbers the calls return, so the comparisons
   are between two int32_t values and the unsigned hex literal is never the type compared. */
#define INVALID_ARGUMENT ((int32_t)0x80070057)
#define INVALID_CLASS_STRING ((int32_t)0x800401F3)
#define UNKNOWN_NAME ((int32_t)0x80020006)
#define TYPE_MISMATCH ((int32_t)0x800A000D)
#define DB_ERROR ((int32_t)0x80040E14) /* the database client's error, as a late-bound caller sees it */

/* The whole expected GetCur output, compared byte for byte with strcmp, so spacing, key order and
   the final newline all matter; the second currency has null rate and operator. */
static const char kCurrencies[] =
    "[\n"
    "  [\n"
    "    {\"FCurrencyID\": 1, \"FNumber\": \"RMB\", \"FName\": \"\xE4\xBA\xBA\xE6\xB0\x91\xE5\xB8\x81\", "
    "\"FScale\": 2, \"FExchangeRate\": 1, \"FOperator\": \"*\"},\n"
    "    {\"FCurrencyID\": 2, \"FNumber\": \"USD\", \"FName\": \"US dollar\", \"FScale\": 2, "
    "\"FExchangeRate\": null, \"FOperator\": null}\n"
    "  ]\n"
    "]\n";

struct Case {
  const char* name;
  const char* class_name;
  const char* method;
  const char* arguments; /* "%s" stands for the descriptor */
  int32_t number;        /* 0: success */
  /* On success this is compared with the entire result; on failure, with qomar_error_source. */
  const char* expected;  /* the result, or the error's source */
};

/* Every failed check adds one; main turns the count into the exit code. */
static int failures = 0;

static void check_case(const struct Case* c, const char* descriptor) {
  char arguments[2048];
  qomar_object* object = NULL;
  qomar_error* error = NULL;
  char* result = NULL;
  int32_t number;
  /* Arguments containing "%s" get the descriptor; NULL arguments stay NULL and are passed as such. */
  if (c->arguments) snprintf(arguments, sizeof arguments, c->arguments, descriptor);
  /* When creation fails its number is the one compared, and the method is never invoked. */
  number = qomar_create(c->class_name, &object, &error);
  if (number == 0) number = qomar_invoke(object, c->method, c->arguments ? arguments : NULL, &result, &error);
  if (number != c->number) {
    printf("FAIL %s: number 0x%08X, expected 0x%08X (%s)\n", c->name, (unsigned)number, (unsigned)c->number,
           error ? qomar_error_description(error) : "");
    ++failures;
  } else if (number == 0 && strcmp(result, c->expected) != 0) {
    printf("FAIL %s: result\n%s\nexpected\n%s\n", c->name, result, c->expected);
    ++failures;
  } else if (number != 0 &&
             (error == NULL || qomar_error_number(error) != number ||
              strcmp(qomar_error_source(error), c->expected) != 0 || qomar_error_description(error)[0] == '\0')) {
    printf("FAIL %s: error source \"%s\", expected \"%s\"\n", c->name, error ? qomar_error_source(error) : "(none)",
           c->expected);
    ++failures;
  }
  /* Checked on every path, even after a mismatch above: a failed call must leave the result
     pointer NULL. */
  if (number != 0 && result != NULL) {
    printf("FAIL %s: a failed call left a result\n", c->name);
    ++failures;
  }
  /* The cleanup runs on every path, including those where creation or the call failed. */
  qomar_free_string(result);
  qomar_error_free(error);
  qomar_release(object);
}

/* One object answers several calls; its state stays between them. */
static void check_object_reuse(const char* descriptor) {
  char arguments[2048];
  qomar_object* object = NULL;
  char* first = NULL;
  char* second = NULL;
  snprintf(arguments, sizeof arguments, "{\"sdsn\": \"%s\"}", descriptor);
  /* The class is named with its "qomarLedger." prefix, and the second call spells the method in
     lower case; both answers from the one object must equal kCurrencies. */
  if (qomar_create("qomarLedger.clsStmt", &object, NULL) != 0 ||
      qomar_invoke(object, "GetCur", arguments, &first, NULL) != 0 ||
      qomar_invoke(object, "getcur", arguments, &second, NULL) != 0 || strcmp(first, kCurrencies) != 0 ||
      strcmp(second, kCurrencies) != 0) {
    printf("FAIL object reuse: %s / %s\n", first ? first : "(none)", second ? second : "(none)");
    ++failures;
  }
  qomar_free_string(first);
  qomar_free_string(second);
  qomar_release(object);
}

/* The options as a method leaves them: the year and periods given as 0 become
 * the current ones and bFCheckAccount is added; a method without options
 * gives null; a failed call leaves neither string. */
static void check_written_options(const char* descriptor) {
  static const struct {
    const char* name;
    const char* class_name;
    const char* method;
    const char* arguments; /* "%s" stands for the descriptor */
    int32_t number;
    const char* result;
    /* The written-back options JSON, or NULL when the call must leave no options string at all. */
    const char* options;
  } cases[] = {
      {"options written back", "NewLedger", "GetDataForReport",
       "{\"sdsn\": \"%s\", \"prop\": {\"ARP\": true, \"DataType\": \"endb\", \"Year\": 0, \"StartPeriod\": 0, "
       "\"EndPeriod\": 0}}",
       0, "0.0000\n",
       "{\n  \"ARP\": true,\n  \"DataType\": \"endb\",\n  \"EndPeriod\": 1,\n  \"StartPeriod\": 1,\n  \"Year\": 2024,\n"
       "  \"bFCheckAccount\": false\n}\n"},
      {"options the caller left out", "NewLedger", "GetDataForReport",
       "{\"sdsn\": \"%s\", \"arp\": false, \"prop\": {\"DataType\": \"endb\"}}", 0, "0.0000\n",
       "{\n  \"DataType\": \"endb\",\n  \"Year\": 2024,\n  \"StartPeriod\": 1,\n  \"EndPeriod\": 1,\n"
       "  \"bFCheckAccount\": false\n}\n"},
      {"a method without options", "clsStmt", "GetCur", "{\"sdsn\": \"%s\"}", 0, kCurrencies, "null\n"},
      {"a failed call", "NewLedger", "GetDataForReport", "{\"sdsn\": \"%s\", \"prop\": {\"DataType\": \"nonsense\"}}",
       INVALID_ARGUMENT, NULL, NULL},
  };
  size_t i;
  for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) {
    char arguments[2048];
    qomar_object* object = NULL;
    char* result = NULL;
    char* options = NULL;
    int32_t number;
    snprintf(arguments, sizeof arguments, cases[i].arguments, descriptor);
    number = qomar_create(cases[i].class_name, &object, NULL);
    /* qomar_invoke_ex also returns the options as the method left them. */
    if (number == 0) number = qomar_invoke_ex(object, cases[i].method, arguments, &result, &options, NULL);
    /* A NULL expectation means the pointer must stay NULL; a method without options returns the
       text "null\n", not NULL, and key order is part of the compared text. */
    if (number != cases[i].number ||
        (cases[i].result ? !result || strcmp(result, cases[i].result) != 0 : result != NULL) ||
        (cases[i].options ? !options || strcmp(options, cases[i].options) != 0 : options != NULL)) {
      printf("FAIL %s: number 0x%08X, result\n%s\noptions\n%s\n", cases[i].name, (unsigned)number,
             result ? result : "(none)", options ? options : "(none)");
      ++failures;
    }
    qomar_free_string(result);
    qomar_free_string(options);
    qomar_release(object);
  }
}

int main(int argc, char** argv) {
  char descriptor[1024];
  size_t i;
  /* Each failing case expects its error number and source; a date of February 30 must give
     TYPE_MISMATCH from "Variant", and a missing database file DB_ERROR from "qomarLedger SQLite". */
  const struct Case cases[] = {
      {"currencies", "clsStmt", "GetCur", "{\"sdsn\": \"%s\"}", 0, kCurrencies},
      {"no such class", "NoSuchClass", "GetCur", "{\"sdsn\": \"%s\"}", INVALID_CLASS_STRING, "qomarLedger"},
      {"a component is no public class", "QOMBase.SecurityInfo", "GetCur", NULL, INVALID_CLASS_STRING, "qomarLedger"},
      {"no such method", "clsStmt", "NoSuchMethod", "{\"sdsn\": \"%s\"}", UNKNOWN_NAME, "qomarLedger"},
      {"arguments not JSON", "clsStmt", "GetCur", "{\"sdsn\": ", INVALID_ARGUMENT, "qomarLedger"},
      {"arguments not an object", "clsStmt", "GetCur", "[1, 2]", INVALID_ARGUMENT, "qomarLedger"},
      {"an unknown parameter", "clsStmt", "GetCur", "{\"sdsn\": \"%s\", \"lObjectType\": 1}", INVALID_ARGUMENT,
       "qomarLedger"},
      {"arp not a boolean", "clsStmt", "GetCur", "{\"sdsn\": \"%s\", \"arp\": 1}", INVALID_ARGUMENT, "qomarLedger"},
      {"a descriptor without a connection", "clsStmt", "GetCur", "{\"sdsn\": \"UserID=1\"}", INVALID_ARGUMENT,
       "qomarLedger"},
      {"arguments nested too deep", "clsStmt", "GetCur", "{\"sdsn\": \"%s\", \"prop\": {\"a\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}}",
       INVALID_ARGUMENT, "qomarLedger"},
      {"a key twice, letter case ignored", "clsStmt", "GetCur", "{\"sdsn\": \"%s\", \"SDSN\": \"x\"}",
       INVALID_ARGUMENT, "qomarLedger"},
      {"a failure the method answers with Nothing", "clsBillAgaAna", "GetContactAge",
       "{\"sdsn\": \"%s\", \"prop\": {\"DateFrom\": \"2024-01-01\", \"DateTo\": \"2024-03-31\", "
       "\"DateAga\": \"2024-02-30\"}}",
       TYPE_MISMATCH, "Variant"},
      {"a database file that does not exist", "clsStmt", "GetCur",
       "{\"sdsn\": \"ConnectString={Provider=SQLite;Data Source=/nonexistent/books.db};UserID=1\"}", DB_ERROR,
       "qomarLedger SQLite"},
  };
  /* Exit code 2 marks wrong usage, apart from 1 for failed checks. */
  if (argc != 2) {
    fprintf(stderr, "usage: %s DATABASE\n", argv[0]);
    return 2;
  }
  /* The provider settings sit in braces because they hold semicolons of their own; the case with
     only UserID tests a descriptor lacking them. */
  snprintf(descriptor, sizeof descriptor,
           "ConnectString={Provider=SQLite;Data Source=%s};UserID=1;UserName=administrator;LANGUAGE=chs;SubID=AR",
           argv[1]);
  for (i = 0; i < sizeof cases / sizeof cases[0]; ++i) check_case(&cases[i], descriptor);
  check_object_reuse(descriptor);
  check_written_options(descriptor);
  /* A NULL object pointer must be refused with INVALID_ARGUMENT; no error pointer is given, so
     nothing is left to free. */
  if (qomar_create("clsStmt", NULL, NULL) != INVALID_ARGUMENT) {
    printf("FAIL a NULL object pointer must be refused\n");
    ++failures;
  }
  if (failures == 0) printf("ok\n");
  return failures == 0 ? 0 : 1;
}
