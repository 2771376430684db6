#include "support/posting_accounts.h"

#include <algorithm>
#include <map>
#include <string_view>

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::test {

using platform::db::Query;

const std::vector<TipoDeLancamento> &TiposDeLancamento()
{
    // "@bancos": every bank account's chart entry; "@livres": every account a document or a title names
    // for itself (the invoice's, the receivable's or payable's origin, the account a settlement went to),
    // chosen at the window that wrote it. A reversal ("@estornadas") touches only an account that holds a
    // posting of the opposite kind: it takes back what was posted there.
    // clang-format off
    static const std::vector<TipoDeLancamento> tabela = {
        {"estorno", "(Estorno|Est\\.|Canc)", {"@estornadas", "CTA_VENDA_CANCELAMENTO"}},
        {"fechamento de caixa", "Fechamento do CAIXA", {"CTA_CAIXA", "SANGRIA_SUPRIMENTO", "CTA_VENDA_MERC",
                                                        "CTA_TROCO_SIMPLES", "CTA_CTAS_RECEBER"}},
        {"sangria, suprimento e abertura", "(Sangria|Suprimento|Abertura de Caixa), caixa",
         {"CTA_CAIXA", "SANGRIA_SUPRIMENTO"}},
        {"depósito", "Dep", {"@bancos", "CTA_CAIXA", "@livres"}},
        {"transferência", "Transf", {"@bancos", "CTA_CAIXA", "@livres"}},
        {"recebimento", "(Receb|Rec\\.)", {"CTA_CAIXA", "@bancos", "CTA_CTAS_RECEBER", "CTA_JUROS_REC",
                                            "CTA_ACRESC_RECEBIDOS", "CTA_DESC_CONC", "CTA_ADIANT_CLIENTE",
                                            "CTA_DESP_COBR", "CTA_VENDA_CANCELAMENTO", "@livres"}},
        {"pagamento", "(Pgto|Pag\\.)", {"CTA_CAIXA", "@bancos", "CTA_CTAS_PAGAR", "CTA_DESC_OBTIDOS",
                                         "CTA_ACRESC_PAGOS", "CTA_ADIANT_FORNEC", "@livres"}},
        {"compra", "Compra", {"CTA_CAIXA", "@bancos", "CTA_CTAS_PAGAR", "CTA_COMPRA_MERC", "@livres"}},
        {"cashback", "Cashback", {"CTA_CTAS_RECEBER", "CTA_CAIXA"}},
        {"crédito do cliente", "(Crédito|Cred)", {"CTA_ADIANT_CLIENTE", "CTA_CAIXA", "CTA_CTAS_RECEBER",
                                                   "@bancos"}},
        {"venda", "Venda", {"CTA_VENDA_MERC", "CTA_VENDA_SERV", "CTA_CAIXA", "CTA_CTAS_RECEBER", "@bancos",
                            "CTA_TROCO_SIMPLES", "@livres"}},
    };
    // clang-format on
    return tabela;
}

namespace {

std::set<int> idsDaConsulta(platform::db::Connection &conexao, platform::db::Transaction &transacao,
                            const QString &sql)
{
    std::set<int> r;
    Query q(conexao, sql, &transacao);
    for (q.open(); !q.eof(); q.next())
        if (!q.field(0).isNull())
            r.insert(q.field(0).asInteger());
    return r;
}

} // namespace

ContasPorTipo ContasPorTipo::le(platform::db::Connection &conexao, platform::db::Transaction &transacao)
{
    ContasPorTipo r;
    const std::set<int> bancos =
        idsDaConsulta(conexao, transacao, QStringLiteral("select ID_CTAPLA from TB_BANCO_CTA"));
    std::map<QString, std::set<int>> resolvidas;
    for (const TipoDeLancamento &t : TiposDeLancamento())
        for (const char *nome : t.contas) {
            const QString chave = QString::fromUtf8(nome);
            if (resolvidas.contains(chave))
                continue;
            std::set<int> &ids = resolvidas[chave];
            if (chave == QLatin1String("@bancos")) {
                ids = bancos;
            } else if (!chave.startsWith(QLatin1Char('@'))) {
                Query q(conexao,
                        QStringLiteral(
                            "select CONTEUDO from TB_PARAMETRO where INFORMACAO = :I and ID_FUNCIONARIO = 0"),
                        &transacao);
                q.param(QStringLiteral("I")).setString(chave);
                q.open();
                bool ok = false;
                const int id = q.eof() ? 0 : q.field(0).asString().trimmed().toInt(&ok);
                if (ok && id != 0)
                    ids.insert(id);
            }
        }
    // the accounts the settings name: "@livres" is every other one
    for (const auto &[chave, ids] : resolvidas)
        if (!chave.startsWith(QLatin1Char('@')))
            r.m_dosParametros.insert(ids.begin(), ids.end());
    for (const TipoDeLancamento &t : TiposDeLancamento()) {
        Tipo tipo{&t, QRegularExpression(QStringLiteral("\\A(?:%1)").arg(QString::fromUtf8(t.historico))),
                  {}};
        tipo.livres =
            std::find(t.contas.begin(), t.contas.end(), std::string_view("@livres")) != t.contas.end();
        for (const char *nome : t.contas) {
            if (QLatin1String(nome) == QLatin1String("@estornadas")) {
                tipo.estorno = true;
                continue;
            }
            const std::set<int> &ids = resolvidas[QString::fromUtf8(nome)];
            tipo.contas.insert(ids.begin(), ids.end());
        }
        r.m_tipos.push_back(std::move(tipo));
    }
    return r;
}

QString ContasPorTipo::confere(int conta, const QString &tipoLancamento, const QString &historico,
                               const Lancadas &lancadas) const
{
    for (const Tipo &t : m_tipos) {
        if (!t.padrao.match(historico).hasMatch())
            continue;
        if (t.estorno) {
            const QString oposto =
                tipoLancamento == QLatin1String("D") ? QStringLiteral("C") : QStringLiteral("D");
            if (lancadas.contains({conta, oposto}) || t.contas.contains(conta))
                return {};
            return QStringLiteral("estorno na conta %1, que não tem lançamento a estornar (%2)")
                .arg(conta)
                .arg(oposto);
        }
        if (t.contas.contains(conta) || (t.livres && !m_dosParametros.contains(conta)))
            return {};
        QStringList usadas;
        for (int c : t.contas)
            usadas << QString::number(c);
        return QStringLiteral("lançamento de %1 na conta %2, que não é das suas (%3)")
            .arg(QString::fromUtf8(t.definicao->nome))
            .arg(conta)
            .arg(usadas.join(QStringLiteral(", ")));
    }
    return {};
}

} // namespace tavil::test
