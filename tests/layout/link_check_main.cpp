// The whole program of a module link check: every object of one engine module is forced in and linked
// against only the libraries that module declares, so a symbol it needs from anywhere else (a module above
// it, the game, an undeclared third-party library) fails the link.
int main() {
    return 0;
}
