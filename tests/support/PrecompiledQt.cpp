// The program that carries the tests' precompiled Qt headers; it is built, never run.
int main()
{
    return 0;
}
