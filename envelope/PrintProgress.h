#pragma once

// What the user sees while the pages are produced. The printer calls begin() before the first
// line is drawn, setPage() before each page, isCancelled() between steps, and end() once, when
// the job is sent, cancelled or failed.
class PrintProgress
{
public:
    virtual ~PrintProgress() = default;
    virtual void begin() = 0;
    // Page number (from 1) of count is being drawn.
    virtual void setPage(int number, int count) = 0;
    // Lets pending events through, so that the user can press Cancel; true once they have.
    virtual bool isCancelled() = 0;
    virtual void end() = 0;
};
