// The columns the filter offers for each module are learnt from the statement's description: the same
// names and kinds as the rows read, with the module's source never run.
#include "browse_fixture.h"

#include "platform/db/db_error.h"
#include "platform/db/transaction.h"

namespace tavil::test {

using backoffice::CamposBrowse;
using backoffice::TFiltroBrowse;
using backoffice::TipoCampoFiltro;

namespace {

// The columns of the source as its rows read them (the statement run, with no row wanted).
CamposBrowse colunasLidas(const QString &fonte)
{
    platform::db::Transaction t(TestDatabase::instance().connection(),
                                platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(TestDatabase::instance().connection(),
                          QStringLiteral("select * from (") + fonte + QStringLiteral(") where 1 = 0"), &t);
    q.open();
    return backoffice::CamposDaConsulta(q);
}

std::string descreve(const CamposBrowse &campos)
{
    QStringList l;
    for (const auto &c : campos)
        l << QStringLiteral("%1:%2:%3").arg(c.nome).arg(int(c.tipo)).arg(c.decimais);
    return l.join(QLatin1Char(' ')).toStdString();
}

} // namespace

TEST_F(BrowseEngineTest, ModuleColumnsAreThoseOfTheRowsRead)
{
    const struct
    {
        const char *modulo;
        QString fonte;
        bool bancoEmUso;
    } casos[] = {
        {"CLIENTES", QStringLiteral("select * from V_CLIENTES"), false},
        {"ESTOQUE", QStringLiteral("select * from V_ESTOQUE_BROWSE"), false},
        {"NFVENDA", QStringLiteral("select * from V_NFV_TOT"), false},
        {"CTASPAGAR", QStringLiteral("select * from V_CONTAS_PAGAR"), false},
        {"CTASRECEBER", backoffice::SQLContasReceber(), false},
        {"CAIXA", QStringLiteral("select * from SP_MOVDIARIO_SALDO(0)"), false},
        {"MOVBANCOS", QStringLiteral("select * from SP_BANCO_MOVTO_SALDO(0)"), true},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.modulo);
        backoffice::ContextoBrowse ctx = contexto();
        if (c.bancoEmUso)
            ctx.sBancoEmUso = QStringLiteral("1");
        TFiltroBrowse f(ctx);
        const CamposBrowse campos = f.CamposModulo(QString::fromLatin1(c.modulo));
        ASSERT_FALSE(campos.isEmpty());
        EXPECT_EQ(descreve(campos), descreve(colunasLidas(c.fonte)));
    }
    TFiltroBrowse clientes(contexto());
    const CamposBrowse &campos = clientes.CamposModulo(QStringLiteral("CLIENTES"));
    const auto *nome = backoffice::ProcuraCampo(campos, QStringLiteral("nome"));
    ASSERT_NE(nome, nullptr);
    EXPECT_EQ(nome->tipo, TipoCampoFiltro::Texto);
    const auto *id = backoffice::ProcuraCampo(campos, QStringLiteral("ID_CLIENTE"));
    ASSERT_NE(id, nullptr);
    EXPECT_EQ(id->tipo, TipoCampoFiltro::Inteiro);
}

// A report whose every run fails (its total divides by zero) still tells its columns: learning them runs
// nothing, where reading even no row of it raises.
TEST_F(BrowseEngineTest, LearningTheColumnsRunsNothing)
{
    const QString relatorio =
        QStringLiteral("select count(*) as QTD, sum(1 / (RDB$RELATION_ID * 0)) as TOTAL from RDB$DATABASE");
    EXPECT_THROW(colunasLidas(relatorio), platform::db::DbError);

    TFiltroBrowse f(contexto());
    f.SQL = relatorio;
    CamposBrowse campos;
    ASSERT_NO_THROW(campos = f.CamposModulo(QStringLiteral("GERADORRELATORIOS")));
    EXPECT_EQ(descreve(campos), descreve({{QStringLiteral("QTD"), TipoCampoFiltro::Inteiro, 0},
                                          {QStringLiteral("TOTAL"), TipoCampoFiltro::Inteiro, 0}}));
}

} // namespace tavil::test
