#include "platform/system/SideBySide.h"

#include <algorithm>
#include <exception>
#include <system_error>
#include <thread>
#include <vector>

unsigned SideBySideParts(size_t count, size_t perPart, unsigned most)
{
    const size_t byItems = perPart ? count / perPart : count;
    const size_t parts = std::min<size_t>({std::max(1u, std::thread::hardware_concurrency()), most, byItems});
    return static_cast<unsigned>(std::max<size_t>(parts, 1));
}

void RunSideBySide(unsigned parts, const std::function<void(unsigned)>& part)
{
    // A part that fails does not end the program from its thread: the first failure is
    // raised here once every part is done.
    std::vector<std::exception_ptr> failures(parts);
    const auto run = [&](unsigned k) {
        try {
            part(k);
        } catch (...) {
            failures[k] = std::current_exception();
        }
    };
    std::vector<unsigned> unstarted;
    {
        std::vector<std::jthread> threads;
        threads.reserve(parts > 0 ? parts - 1 : 0);
        for (unsigned k = 1; k < parts; ++k) {
            try {
                threads.emplace_back(run, k);
            } catch (const std::system_error&) {
                // No thread to be had: the part runs here, after the first.
                unstarted.push_back(k);
            }
        }
        if (parts > 0)
            run(0);
        for (unsigned k : unstarted)
            run(k);
    }
    for (const std::exception_ptr& failure : failures)
        if (failure)
            std::rethrow_exception(failure);
}
