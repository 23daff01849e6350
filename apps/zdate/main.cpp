/*
 * Passes the process arguments, minus the program name, and the standard streams to RunZDate, and
 * turns any escaping std::exception into ecBadInput.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "apps/zdate/ZDate.h"

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        return zelan::zdate::RunZDate(args, std::cin, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "zdate: " << e.what() << "\n";
        return zelan::zdate::ecBadInput;
    }
}
