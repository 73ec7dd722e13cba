// The leak checker stops every thread at exit to scan them, and its tracer
// crashes on the threads WebKitGTK leaves running, failing the run after every
// test has passed. This program keeps AddressSanitizer's checks of memory use;
// only the exit scan is off.
extern "C" int __lsan_is_turned_off() {
    return 1;
}
