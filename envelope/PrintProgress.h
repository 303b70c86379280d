#pragma once

// What the user sees while a page is produced. The printer calls begin() before the first line is
// drawn, isCancelled() between steps, and end() once, when the job is sent, cancelled or failed.
class PrintProgress
{
public:
    virtual ~PrintProgress() = default;
    virtual void begin() = 0;
    // Lets pending events through, so that the user can press Cancel; true once they have.
    virtual bool isCancelled() = 0;
    virtual void end() = 0;
};
