#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QDate>
#include <QMap>
#include <QString>
#include <QStringList>

#include "platform/core/currency.h"
#include "platform/db/connection.h"
#include "support/recording_message_hook.h"

#include <ostream>

// Readable texts in the failures of these tests.
inline void PrintTo(const QString &texto, std::ostream *saida)
{
    *saida << '"' << texto.toStdString() << '"';
}

namespace tavil::test {

// An amount typed the Brazilian way ("1.234,56").
inline platform::Currency reais(const char *texto)
{
    platform::Currency c;
    EXPECT_TRUE(platform::Currency::tryParse(QString::fromLatin1(texto), &c));
    return c;
}

// The test database as the main connection with the finance tables emptied, the charging and account
// settings cleared and the messages recorded.
class FinanceTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    static platform::db::Connection &conexao();
    static void exec(const QString &sql);
    // The first column of the first row ("<sem linha>" when none, "<null>" for NULL).
    static QString valor(const QString &sql);
    static int contagem(const QString &sql);
    static void parametro(const QString &informacao, const QString &conteudo);
    static QDate hoje(); // the server's date

    // The daily movements with an id above `depoisDe`, in id order: "<account> <kind> <amount> <history>".
    static QStringList movimentos(int depoisDe = 0);
    static int ultimoMovimento();

    // A chart entry, a customer, a supplier, a payable and a receivable.
    static void contaPlano(int id, const QString &codigo, const QString &descricao);
    static void cliente(int id, const QString &limite);
    static void fornecedor(int id);
    static void contaPagar(int id, const QString &documento, const QString &historico, const QString &valor,
                           int fornecedor = 1);
    static void contaReceber(int id, int cliente, const QString &valor, const QString &documento = QString());

    // Makes inserts into the table fail with an engine error while `condicao` (on NEW) holds, until
    // deixaDeFalhar.
    static void falhaAoInserir(const QString &tabela, const QString &condicao);
    static void deixaDeFalhar(const QString &tabela);
    // The net of each chart entry's movements (debits less credits): "<account>:<net>;...".
    static QString saldos();

    // The balance of every chart entry (debits less credits, "plano <id>") and of every bank account
    // (credits less debits, "banco <id>"), and what changed between two of them ("<key>: <change>", in
    // key order, the unchanged ones left out).
    static QMap<QString, platform::Currency> fotografiaSaldos();
    static QStringList diferencas(const QMap<QString, platform::Currency> &antes,
                                  const QMap<QString, platform::Currency> &depois);

    std::shared_ptr<RecordingMessageHook> hook;
};

} // namespace tavil::test
