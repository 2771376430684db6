#pragma once

// The day's stock registers of a Santa Catarina emitter (TB_E1_SIS, TB_E2_SIS and the "EX" count of
// TB_CONTROLREG_SIS) as a test leaves them: what the updates of the test wrote is taken away again when the
// guard goes, and the count's row is given back as it was.

#include <QString>
#include <QStringList>

#include "platform/db/query.h"
#include "support/test_database.h"

namespace tavil::test {

// The warning that opens the update of the day's first fiscal document.
inline const QString kAvisoPrimeiroDocumentoDoDia =
    QStringLiteral("Você está emitindo o primeiro documento fiscal do dia.\r\rÉ necessária a atualização de "
                   "algumas tabelas do "
                   "sistema para que seja possível atender a especificação de requisitos do PAF-NFCe. "
                   "\r\rEsse processo pode "
                   "levar alguns minutos.");

class EstoqueDoDiaDeTeste
{
public:
    explicit EstoqueDoDiaDeTeste(platform::db::Connection &c) : m_conexao(c)
    {
        platform::db::Query q(c, QStringLiteral("select CHAVE from TB_CONTROLREG_SIS where TABELA = 'EX'"));
        q.open();
        m_tinhaContagem = !q.eof();
        if (m_tinhaContagem)
            m_contagem = q.field(0).asString();
    }
    ~EstoqueDoDiaDeTeste()
    {
        TestDatabase::instance().emptyTables({"TB_E1_SIS", "TB_E2_SIS"});
        platform::db::Query q(
            m_conexao, m_tinhaContagem ? QStringLiteral("update TB_CONTROLREG_SIS set CHAVE = :CHAVE where "
                                                        "TABELA = 'EX'")
                                       : QStringLiteral("delete from TB_CONTROLREG_SIS where TABELA = 'EX'"));
        if (m_tinhaContagem)
            q.param(QStringLiteral("CHAVE")).setString(m_contagem);
        q.execute();
    }
    EstoqueDoDiaDeTeste(const EstoqueDoDiaDeTeste &) = delete;
    EstoqueDoDiaDeTeste &operator=(const EstoqueDoDiaDeTeste &) = delete;

    // The day rows written so far.
    int dias() const
    {
        platform::db::Query q(m_conexao, QStringLiteral("select count(*) from TB_E1_SIS"));
        q.open();
        return q.field(0).asInteger();
    }

private:
    platform::db::Connection &m_conexao;
    bool m_tinhaContagem = false;
    QString m_contagem;
};

} // namespace tavil::test
