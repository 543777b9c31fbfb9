// A library loaded at run time whose thread storage the loader allocates per thread on the heap,
// as a GL driver's is.

namespace {
thread_local char block[300000];
}

extern "C" char *touchThreadBlock()
{
    block[0] = 1;
    return block;
}
