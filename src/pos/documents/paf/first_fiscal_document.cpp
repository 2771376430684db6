/*
 * Brings the stock snapshot TB_E2_SIS in line with the current stock and then records the day in
 * TB_E1_SIS. PrecisaAtualizarEstoquePAF tells whether the day's row is missing, and
 * AtualizaEstoquePAF does the work in one of two ways, chosen by whether the snapshot has rows.
 * The E1 row comes after the products, so a failure among them leaves the day without its row and
 * the update still needed. Product rows are committed before the E1 row's own transaction starts.
 */
#include "pos/documents/paf/first_fiscal_document.h"

#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/core/currency.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/errors/fiscal_register_control.h"

namespace tavil::pos {

using platform::Currency;
using platform::db::Query;

// The count gives one row even for an empty table, so the field is read without testing for the
// end.
bool PrecisaAtualizarEstoquePAF(platform::db::Connection &conexao)
{
    Query q(conexao, QStringLiteral("select count(*) from TB_E1_SIS where DT_ESTOQUE = current_date"));
    q.open();
    return q.field(0).asInteger() == 0;
}

TAtualizacaoE1E2 AtualizaEstoquePAF(platform::db::Connection &conexao, const TEmpresaE1 &empresa,
                                    const QDateTime &agora,
                                    const std::function<void(int feito, int total)> &progresso)
{
    TAtualizacaoE1E2 r;
    Query conta(conexao, QStringLiteral("select count(*) as TOTAL from TB_E2_SIS"));
    conta.open();
    const bool vazio = conta.field(0).asInteger() == 0;
    conta.close();
    if (!vazio) {
        // Both sides are read whole into memory, in scopes that end before the first write.
        std::vector<std::pair<int, Currency>> fonte;
        {
            Query q(conexao, QStringLiteral("select ID_IDENTIFICADOR, coalesce(QT_ESTOQUE, 0) from "
                                            "V_CUPOM_PAF_E2_P2"));
            for (q.open(); !q.eof(); q.next())
                fonte.emplace_back(q.field(0).asInteger(), q.field(1).asCurrency());
        }
        std::unordered_map<int, Currency> alvo;
        {
            Query q(conexao, QStringLiteral("select ID_IDENTIFICADOR, QTD_ESTOQUE from TB_E2_SIS"));
            for (q.open(); !q.eof(); q.next())
                alvo.emplace(q.field(0).asInteger(), q.field(1).asCurrency());
        }
        Query grava(conexao, QStringLiteral("update or insert into TB_E2_SIS (ID_IDENTIFICADOR, QTD_ESTOQUE, "
                                            "DATA) values (:ID, :QTD, :DATA) matching (ID_IDENTIFICADOR)"));
        const int total = int(fonte.size());
        int feito = 0;
        for (const auto &[id, estoque] : fonte) {
            ++feito;
            const auto achado = alvo.find(id);
            const bool existe = achado != alvo.end();
            // A stored 10 against a source of 12 is rewritten, equal quantities are left alone,
            // and a product missing from TB_E2_SIS is inserted.
            if (!existe || achado->second != estoque) {
                // Checked before the write, while the row still holds what its key was made for. A
                // new row has no key to check and counts as matching.
                const bool confere =
                    !existe || shared::TrataChavePAF(&conexao, QStringLiteral("E2"), id, shared::kModoConfere);
                platform::db::Transaction t(conexao);
                // One statement serves every product, so it is attached to that product's
                // transaction each time.
                grava.setTransaction(&t);
                grava.param(QStringLiteral("ID")).setInteger(id);
                grava.param(QStringLiteral("QTD")).setCurrency(estoque);
                grava.param(QStringLiteral("DATA")).setDate(agora.date());
                grava.execute();
                t.commit();
                ++r.reescritas;
                if (confere)
                    shared::TrataChavePAF(&conexao, QStringLiteral("E2"), id, shared::kModoGrava);
                else
                    ++r.chavesMantidas;
            }
            // Unchanged products are reported too, so the count reaches the total.
            if (progresso)
                progresso(feito, total);
        }
    } else {
        {
            // Committed before the keying, because TrataChavePAF is given the connection and not
            // this transaction.
            platform::db::Transaction t(conexao);
            Query p(conexao, QStringLiteral("execute procedure SP_ATUALIZA_E1_E2(1)"), &t);
            p.execute();
            t.commit();
        }
        r.preenchido = true;
        std::vector<int> ids;
        {
            Query q(conexao, QStringLiteral("select ID_IDENTIFICADOR from V_CUPOM_PAF_E2_P2"));
            for (q.open(); !q.eof(); q.next())
                ids.push_back(q.field(0).asInteger());
        }
        int feito = 0;
        for (int id : ids) {
            // Each row is fresh from the procedure, so it is keyed without a check.
            shared::TrataChavePAF(&conexao, QStringLiteral("E2"), id, shared::kModoGrava);
            ++r.reescritas;
            if (progresso)
                progresso(++feito, int(ids.size()));
        }
    }

    // The day's row and its key together.
    platform::db::Transaction t(conexao);
    r.idE1 = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_E1_SIS_ID"), 1);
    Query e1(conexao,
             QStringLiteral("INSERT INTO TB_E1_SIS (DT_ESTOQUE, HR_ESTOQUE, CNPJ, INSC_ESTAD, INSC_MUNIC, RAZAO, "
                            "ID) VALUES (:DT_ESTOQUE, :HR_ESTOQUE, :CNPJ, :INSC_ESTAD, :INSC_MUNIC, :RAZAO, :ID)"),
             &t);
    e1.param(QStringLiteral("DT_ESTOQUE")).setDate(agora.date());
    e1.param(QStringLiteral("HR_ESTOQUE")).setTime(agora.time());
    e1.param(QStringLiteral("CNPJ")).setString(empresa.cnpj);
    e1.param(QStringLiteral("INSC_ESTAD")).setString(empresa.inscEstadual);
    e1.param(QStringLiteral("INSC_MUNIC")).setString(empresa.inscMunicipal);
    e1.param(QStringLiteral("RAZAO")).setString(empresa.razao.left(100));
    e1.param(QStringLiteral("ID")).setInteger(r.idE1);
    e1.execute();
    // The row is not committed yet, so the key call is handed its transaction; both become
    // permanent at the commit or neither does.
    shared::TrataChavePAFNaTransacao(conexao, t, QStringLiteral("E3"), r.idE1, shared::kModoGrava);
    t.commit();
    shared::ControlaRegistrosPAF(&conexao, QStringLiteral("EX"), 1, shared::kModoGrava);
    return r;
}

} // namespace tavil::pos
