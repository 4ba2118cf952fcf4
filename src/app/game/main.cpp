#include <iostream>

int main() {
    std::cout << "stories: nothing to play yet\n";
    return 0;
}
