/* The profiling build's recorder of the functions the program runs, in the
 * order each first runs. Every function of a build compiled with
 * -finstrument-functions calls __cyg_profile_func_enter; the first call of
 * each appends its address, as an offset in the executable, to a table that
 * is written to $VARNIK_STARTUP_ORDER_DIR/<program>.<pid>.order (one
 * hexadecimal offset a line) when the program exits. Nothing here may itself be instrumented, nor call
 * code that is: plain C and the C library only. */
#define _GNU_SOURCE
#include <errno.h>
#include <stdatomic.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#define NO_TRACE __attribute__((no_instrument_function))

enum { SLOTS = 1 << 21, MAX_SEEN = 1 << 20 };

static _Atomic uintptr_t seen_set[SLOTS];
static uintptr_t seen_order[MAX_SEEN];
static atomic_size_t seen_count;

extern char __executable_start[];

NO_TRACE void __cyg_profile_func_enter(void* fn, void* call_site);
NO_TRACE void __cyg_profile_func_exit(void* fn, void* call_site);

void __cyg_profile_func_enter(void* fn, void* call_site) {
    (void)call_site;
    uintptr_t address = (uintptr_t)fn;
    size_t slot = (size_t)((address * 0x9E3779B97F4A7C15ull) >> 43) & (SLOTS - 1);
    for (;;) {
        uintptr_t held = atomic_load_explicit(&seen_set[slot], memory_order_relaxed);
        if (held == address) return;
        if (held == 0) {
            uintptr_t expected = 0;
            if (atomic_compare_exchange_strong(&seen_set[slot], &expected, address)) break;
            if (expected == address) return;
        }
        slot = (slot + 1) & (SLOTS - 1);
    }
    size_t index = atomic_fetch_add(&seen_count, 1);
    if (index < MAX_SEEN) seen_order[index] = address;
}

void __cyg_profile_func_exit(void* fn, void* call_site) {
    (void)fn;
    (void)call_site;
}

NO_TRACE __attribute__((destructor)) static void write_order(void) {
    const char* dir = getenv("VARNIK_STARTUP_ORDER_DIR");
    if (!dir) return;
    char path[4096];
    snprintf(path, sizeof path, "%s/%s.%d.order", dir, program_invocation_short_name, (int)getpid());
    FILE* out = fopen(path, "w");
    if (!out) return;
    size_t count = atomic_load(&seen_count);
    if (count > MAX_SEEN) count = MAX_SEEN;
    for (size_t i = 0; i < count; ++i)
        if (seen_order[i]) fprintf(out, "%lx\n", (unsigned long)(seen_order[i] - (uintptr_t)__executable_start));
    fclose(out);
}
