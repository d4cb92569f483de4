#pragma once

#include "bank/Records.h"
#include "core/Currency.h"
#include "core/DateTime.h"

#include <QString>
#include <functional>

// The writes of the module's two tables, each one transaction: it is kept
// whole or not at all, and a row that another copy of the program (on another
// computer, or another user's session) changed or removed since it was read is
// never written over nor counted twice. No widgets and no messages: the
// windows ask, call these and tell the user what came of it. Engine errors go
// out as data::EngineError, with nothing of the write kept.
namespace bank {

enum class WriteOutcome {
    Done,
    Missing, // the installment (or its transaction) is no longer in its table
    Changed, // the row is no longer as it was read: another copy got there first
};

struct Renewal {
    WriteOutcome outcome = WriteOutcome::Missing;
    bool transactionMissing = false; // Missing because the transaction is gone
    TGirosList written;              // in date order, with their keys; the last carries the code
};

// Renews the fixed series of installment `r`: claims its period code (only
// while the row still carries one: exactly one copy renews a given
// installment), writes the next installments of the series up to and
// including the first dated after `today`, the last of them with the code,
// and raises the transaction's count by as many. The new records copy the
// transaction texts of `r`. Changed when the row no longer carries the code.
Renewal WriteRenewal(const QString& folder, const TGirosReg& r, core::TDateTime today);

struct Payment {
    WriteOutcome outcome = WriteOutcome::Missing;
    TGirosReg row;   // the installment as it now stands (when not Missing)
    Renewal renewal; // when it carried the period code
};

// Marks installment `key` paid on `today`, and renews its series when it
// carries the period code. Changed when it is paid already.
Payment WritePayment(const QString& folder, qint32 key, core::TDateTime today);

struct Deletion {
    WriteOutcome outcome = WriteOutcome::Missing;
    core::Currency amount;           // of the installment deleted
    bool transactionMissing = false; // its transaction was no longer there to follow
};

// Deletes installment `key`, renumbers the rest of its transaction from 1, and
// lowers the transaction's count by one and its amount by the installment's
// (never below zero).
Deletion WriteInstallmentDeletion(const QString& folder, qint32 key);

// Gives unpaid installment `seen` a new date and amount, only while it is as it
// was read (date, amount, unpaid). Changed when it is not.
WriteOutcome WriteInstallmentChange(const QString& folder, const TGirosReg& seen,
                                    core::TDateTime date, core::Currency amount);

// Writes a new transaction with its schedule, whole or not at all; the last
// installment carries `periodCode` (0 for a transaction that is not fixed).
// `progress` is told the percentage after each installment. Gives the
// transaction's key. On an engine error, `failedTable` (when given) names the
// table whose write failed.
qint32 WriteNewTransaction(const QString& folder, const TTransReg& t, int periodCode,
                           const std::function<void(int)>& progress = {},
                           QString* failedTable = nullptr);

// Deletes transaction `key` with its installments (those of a transaction
// that is gone as well). Missing when the transaction was no longer there.
WriteOutcome WriteTransactionDeletion(const QString& folder, qint32 key);

} // namespace bank
