/* The C entry point of the reporting engine, for callers in other languages.
 *
 * A caller creates an object of a public class by name, calls its methods by
 * name with the arguments as one JSON object, and reads what a method returns
 * as JSON text. The general ledger of the first quarter of 2026 of the books
 * demo.db (cc example.c -lqomarledger_c):
 *
 *   #include <stdio.h>
 *   #include "qomar_ledger.h"
 *
 *   int main(void) {
 *     const char* arguments =
 *         "{\"sdsn\": \"ConnectString={Provider=SQLite;Data Source=demo.db};UserID=1\", \"arp\": true,"
 *         " \"prop\": {\"iStartYear\": 2026, \"iStartPeriod\": 1, \"iEndYear\": 2026, \"iEndPeriod\": 3,"
 *         " \"CurrencyID\": 0, \"FItemClassID\": 1}}";
 *     qomar_object* ledger = NULL;
 *     qomar_error* error = NULL;
 *     char* json = NULL;
 *     if (qomar_create("NewLedger", &ledger, &error) != 0 ||
 *         qomar_invoke(ledger, "GetGenLdg", arguments, &json, &error) != 0) {
 *       fprintf(stderr, "%s\n", qomar_error_description(error));
 *       qomar_error_free(error);
 *       qomar_release(ledger);
 *       return 1;
 *     }
 *     puts(json);
 *     qomar_free_string(json);
 *     qomar_release(ledger);
 *     return 0;
 *   }
 *
 * The arguments are named by parameter (letter case ignored): "sdsn" the
 * connection descriptor, "arp" true for receivables (the default) and false
 * for payables, "prop" an object of options with typed values, "rsUnage" an
 * array of day counts (the not-due groups of the aging methods); any other
 * parameter takes a string, number or boolean, or, where it is a Variant, an
 * array or object. A parameter of type Connection is opened from "sdsn". A
 * method without a descriptor parameter reads the data source of an earlier
 * call of the same object, or the "sdsn" given with it.
 *
 * The result is JSON as `qledger run --format json` prints it: a recordset as
 * an array holding one array of row objects, several recordsets or values as
 * an object of name to rows or value, a single value as itself, nothing as
 * null. Money and decimals are exact JSON numbers.
 *
 * Every function returning int32_t returns 0 on success and otherwise the
 * error number (an HRESULT such as 0x80044044, negative as int32_t); then,
 * when `error` is not NULL, *error holds the number, the source and the
 * description, to be freed with qomar_error_free. The library registers its
 * classes on first use. An object is used by one thread at a time.
 */
#ifndef QOMAR_LEDGER_H
#define QOMAR_LEDGER_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct qomar_object qomar_object;
typedef struct qomar_error qomar_error;

/* A new object of the public class `class_name` ("NewLedger" or
 * "qomarLedger.NewLedger"), released with qomar_release. */
int32_t qomar_create(const char* class_name, qomar_object** object, qomar_error** error);

/* Calls `method` of `object`; `arguments_json` is a JSON object or NULL for
 * none. On success *result_json holds UTF-8 JSON text, freed with
 * qomar_free_string. */
int32_t qomar_invoke(qomar_object* object, const char* method, const char* arguments_json, char** result_json,
                     qomar_error** error);

/* As qomar_invoke; besides, when `options_json` is not NULL, *options_json
 * receives the options "prop" as the method left them, freed with
 * qomar_free_string: a JSON object of name to value (in the form of the
 * result's values) holding the caller's options and what the method wrote
 * back into them by reference; NewLedger.GetDataForReport, for one, fills a
 * Year, StartPeriod or EndPeriod given as 0 with the current one and adds
 * bFCheckAccount. It is null for a method without options. On failure both
 * strings are NULL. */
int32_t qomar_invoke_ex(qomar_object* object, const char* method, const char* arguments_json, char** result_json,
                        char** options_json, qomar_error** error);

void qomar_release(qomar_object* object);
void qomar_free_string(char* text);

int32_t qomar_error_number(const qomar_error* error);
const char* qomar_error_source(const qomar_error* error);
const char* qomar_error_description(const qomar_error* error);
void qomar_error_free(qomar_error* error);

#ifdef __cplusplus
}
#endif

#endif /* QOMAR_LEDGER_H */
