/*
 * Keeps a table's step names beside their bindings in a vector of the same length and index, and
 * runs them in order. bind() fills a slot by the name's position; run() wraps each runStep() in
 * the guard, stops at the first exception and then runs the final block; runNested() uses the same
 * runStep() without a guard.
 */
#include "app/stepsequence.h"

#include "net/guard.h"

#include <algorithm>
#include <stdexcept>

namespace app {

StepSequence::StepSequence(QStringList names) : m_names(std::move(names)), m_bound(m_names.size())
{
    // The vector is sized before duplicates are removed, but any duplicate throws, so a
    // constructed table never has lengths that differ.
    if (m_names.removeDuplicates() != 0)
        throw std::logic_error("a step table names a step twice");
}

void StepSequence::bind(const QString& name, net::Resources resources, Step step)
{
    const qsizetype index = m_names.indexOf(name);
    if (index < 0)
        throw std::logic_error("no step " + name.toStdString() + " in this table");
    Bound& bound = m_bound[std::size_t(index)];
    if (bound.step)
        throw std::logic_error("step " + name.toStdString() + " is bound twice");
    if (!step)
        throw std::logic_error("step " + name.toStdString() + " is bound to nothing");
    bound = {std::move(resources), std::move(step)};
}

QStringList StepSequence::unboundNames() const
{
    QStringList unbound;
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (!m_bound[std::size_t(i)].step)
            unbound << m_names[i];
    return unbound;
}

bool StepSequence::fullyBound() const
{
    return std::all_of(m_bound.begin(), m_bound.end(), [](const Bound& bound) { return bool(bound.step); });
}

net::Resources StepSequence::resources() const
{
    net::Resources all;
    for (const Bound& bound : m_bound)
        for (const net::BusyResource* resource : bound.resources)
            if (std::find(all.begin(), all.end(), resource) == all.end())
                all.push_back(resource);
    return all;
}

bool StepSequence::runStep(qsizetype index) const
{
    const Bound& bound = m_bound[std::size_t(index)];
    // Inside run() this throw is caught by the guard and ends the chain with this name as
    // failedStep.
    if (!bound.step)
        throw std::logic_error("step " + m_names[index].toStdString() + " is not bound");
    // A busy resource skips the step before the before-step hook is called, so the hook sees only
    // steps that run.
    if (!net::allFree(bound.resources))
        return false;
    if (m_beforeStep)
        m_beforeStep(m_names[index]);
    // A copy: the step may run other handlers that touch this table's hooks.
    const Step step = bound.step;
    step();
    return true;
}

StepSequence::Result StepSequence::run() const
{
    Result result;
    result.completed = true;
    for (qsizetype i = 0; i < m_names.size(); ++i) {
        bool ran = false;
        if (!net::runGuarded([&] { ran = runStep(i); })) {
            result.completed = false;
            result.failedStep = m_names[i];
            break;
        }
        if (!ran)
            result.skippedSteps << m_names[i];
    }
    // Runs after a failure too; its own exception is caught, so the result is still returned.
    if (m_finalBlock)
        net::runGuarded(m_finalBlock);
    return result;
}

QStringList StepSequence::runNested() const
{
    QStringList skipped;
    // No guard here: an exception ends the loop and reaches the caller.
    for (qsizetype i = 0; i < m_names.size(); ++i)
        if (!runStep(i))
            skipped << m_names[i];
    return skipped;
}

} // namespace app
