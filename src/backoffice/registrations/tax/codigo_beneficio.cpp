/*
 * Loads, checks, writes and deletes benefit codes, with the set of CST flags taken from the
 * database at run time. ColunasCSTBeneficio feeds both the load and the write, so a new CST_
 * column needs no change here. CFOPs travel as a list in memory and as one delimited text in the
 * table, and the conflict search relies on that delimiter. Reads raise to the caller, while errors
 * of the write and the delete are shown as messages.
 */
#include "backoffice/registrations/tax/codigo_beneficio.h"

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice {

using platform::MessageKind;
using platform::db::Query;

QStringList ColunasCSTBeneficio(platform::db::Connection &conexao)
{
    // The names are trimmed because system tables may pad them, and they serve later as field and
    // parameter names. "starting with" takes the underscore literally, where "like" would read it
    // as a wildcard.
    Query q(conexao, QStringLiteral("select trim(RDB$FIELD_NAME) from RDB$RELATION_FIELDS"
                                    " where RDB$RELATION_NAME = 'TB_COD_BENEFICIO'"
                                    " and RDB$FIELD_NAME starting with 'CST_' order by RDB$FIELD_NAME"));
    QStringList colunas;
    for (q.open(); !q.eof(); q.next())
        colunas << q.field(0).asString();
    return colunas;
}

QStringList CFOPsBeneficio(platform::db::Connection &conexao)
{
    // The comparison is on text: '5102' passes because '5' > '4', while '1102' does not.
    Query q(conexao, QStringLiteral("select CFOP from TB_CFOP_SIS where substring(CFOP from 1 for 1) > '4'"
                                    " order by CFOP"));
    QStringList cfops;
    for (q.open(); !q.eof(); q.next())
        cfops << q.field(0).asString();
    return cfops;
}

QString TextoCFOPsBeneficio(const QStringList &cfops)
{
    // The semicolons at both ends let a search for ";5102;" match a whole CFOP in any position. An
    // empty list must stay empty, not ";;", so that the write stores NULL.
    if (cfops.isEmpty())
        return QString();
    return QStringLiteral(";") + cfops.join(QStringLiteral(";")) + QStringLiteral(";");
}

QString ExibeCFOPsBeneficio(const QString &texto)
{
    // A text without semicolons, such as a single bare CFOP, is shown as it stands.
    if (!texto.contains(u';'))
        return texto;
    QStringList partes = texto.split(u';', Qt::SkipEmptyParts);
    return partes.join(QStringLiteral(", "));
}

CodigoBeneficio CarregaCodigoBeneficio(platform::db::Connection &conexao, int id)
{
    CodigoBeneficio b;
    const QStringList colunas = ColunasCSTBeneficio(conexao);
    Query q(conexao, QStringLiteral("select * from TB_COD_BENEFICIO where ID_COD_BENEFICIO = :ID"));
    q.param(QStringLiteral("ID")).setInteger(id);
    q.open();
    // An unknown key returns the default record, whose id 0 would make a later write insert a new
    // code.
    if (q.eof())
        return b;
    b.id = id;
    b.codigo = q.field(QStringLiteral("CODIGO")).asString();
    for (const auto &c : colunas)
        if (q.field(c).asString() == QLatin1String("S"))
            b.csts << c;
    // Skipping empty parts drops the ones made by the outer semicolons: ";5102;5405;" gives two
    // items, and a bare "5102" gives one.
    b.cfops = q.field(QStringLiteral("CFOP")).asString().split(u';', Qt::SkipEmptyParts);
    return b;
}

GravacaoBeneficio GravaCodigoBeneficio(platform::db::Connection &conexao, CodigoBeneficio &b)
{
    GravacaoBeneficio r;
    auto recusa = [&r](const QString &texto, const char *foco) {
        shared::MostraMensagem(texto, MessageKind::Information);
        r.foco = QString::fromLatin1(foco);
        return r;
    };
    // This changes the caller's record, also when a later check refuses it.
    b.codigo = b.codigo.trimmed().toUpper();
    if (b.codigo.size() < 8)
        return recusa(QStringLiteral("O código do benefício deve ter 8 caracteres."), "CODIGO");
    if (b.csts.isEmpty())
        return recusa(QStringLiteral("Nenhum CST informado."), "CST");
    const QString textoCfops = TextoCFOPsBeneficio(b.cfops);
    // With four-character CFOPs the text takes 1 + 5 per CFOP: 20 give 101 and pass, 21 give 106
    // and are refused.
    if (textoCfops.size() >= 102)
        return recusa(QStringLiteral("É permitido marcar até 20 CFOPs, verifique."), "CFOP");

    const QStringList colunas = ColunasCSTBeneficio(conexao);
    // Each ticked name must be a real column, since the conflict search reads it by name and the
    // write binds just the columns in this list.
    for (const auto &cst : b.csts)
        if (!colunas.contains(cst))
            return recusa(QStringLiteral("Nenhum CST informado."), "CST");

    // The query narrows by CFOP alone; the CST is tested on each returned row because it is a
    // column name, not a value. It runs once per CST and CFOP pair, so 3 CSTs and 4 CFOPs take up
    // to 12 runs, and the first conflict ends the search. A code without CFOPs skips this check.
    if (!b.cfops.isEmpty()) {
        // The equality finds a CFOP stored bare, "containing" finds one inside a delimited list.
        // Excluding the record's own ID keeps a change from conflicting with itself.
        Query q(conexao, QStringLiteral("select * from TB_COD_BENEFICIO where ID_COD_BENEFICIO <> :ID"
                                        " and (CFOP = :CFOP or CFOP containing :MARCADO) order by CODIGO"));
        for (const auto &cst : b.csts) {
            for (const auto &cfop : b.cfops) {
                q.close();
                q.param(QStringLiteral("ID")).setInteger(b.id);
                q.param(QStringLiteral("CFOP")).setString(cfop);
                q.param(QStringLiteral("MARCADO"))
                    .setString(QStringLiteral(";") + cfop + QStringLiteral(";"));
                for (q.open(); !q.eof(); q.next()) {
                    if (q.field(cst).asString() != QLatin1String("S"))
                        continue;
                    // mid(4) drops the "CST_" prefix, so "CST_20" is shown as 20.
                    shared::MostraMensagem(
                        QStringLiteral("O CST %1 já foi cadastrado com o CFOP %2 no código de "
                                       "benefício %3.")
                            .arg(cst.mid(4), cfop, q.field(QStringLiteral("CODIGO")).asString()),
                        MessageKind::Information);
                    r.foco = QStringLiteral("CFOP");
                    r.cfopFoco = cfop;
                    return r;
                }
            }
        }
    }

    try {
        platform::db::Transaction transacao(conexao);
        const int id =
            b.id != 0 ? b.id : shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_COD_BENEFICIO_ID"));
        // Column names and parameter names come from the same list, which keeps the two halves of
        // the statement aligned.
        QStringList nomes{QStringLiteral("ID_COD_BENEFICIO"), QStringLiteral("CODIGO")};
        nomes << colunas << QStringLiteral("CFOP");
        QStringList marcas;
        for (const auto &n : nomes)
            marcas << QStringLiteral(":") + n;
        Query q(conexao, &transacao);
        q.setSql(QStringLiteral(
                     "update or insert into TB_COD_BENEFICIO (%1) values (%2) matching (ID_COD_BENEFICIO)")
                     .arg(nomes.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
        q.param(QStringLiteral("ID_COD_BENEFICIO")).setInteger(id);
        q.param(QStringLiteral("CODIGO")).setString(b.codigo);
        // Every flag column is written, so a CST that was unticked goes back to "N" on a change.
        for (const auto &c : colunas)
            q.param(c).setString(b.csts.contains(c) ? QStringLiteral("S") : QStringLiteral("N"));
        if (textoCfops.isEmpty())
            q.param(QStringLiteral("CFOP")).setNull();
        else
            q.param(QStringLiteral("CFOP")).setString(textoCfops);
        q.execute();
        q.close();
        transacao.commit();
        // The key reaches the caller's record only after the commit. After a failure a new code
        // still has id 0, and the next attempt draws another key.
        b.id = id;
    } catch (const platform::db::DbError &e) {
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados.\r\n") + e.message(),
                               MessageKind::Warning);
        // A database error leaves `foco` empty, unlike a refused check.
        return r;
    }
    shared::MostraMensagem(QStringLiteral("Dados gravados com sucesso."), MessageKind::Information);
    r.gravado = true;
    return r;
}

bool ExcluiCodigoBeneficio(platform::db::Connection &conexao, int id)
{
    try {
        Query q(conexao, QStringLiteral("delete from TB_COD_BENEFICIO where ID_COD_BENEFICIO = :ID"));
        q.param(QStringLiteral("ID")).setInteger(id);
        q.execute();
        // True means that no database error was raised; a key that matches no row also ends here.
        return true;
    } catch (const platform::db::DbError &e) {
        shared::MostraMensagem(QStringLiteral("Erro ao excluir registro.\r\n") + e.message(),
                               MessageKind::Warning);
        return false;
    }
}

} // namespace tavil::backoffice
