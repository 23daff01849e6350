#include <iostream>
#include <string>
#include <vector>

#include "apps/zdate/ZDate.h"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return zelan::zdate::RunZDate(args, std::cin, std::cout, std::cerr);
}
