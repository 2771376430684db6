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
        {"estorno", "(Estorno|Est\\.|Canc)",
         {"@estornadas", "CTA_VENDA_CANCELAMENTO"}, {"@estornadas", "CTA_VENDA_CANCELAMENTO"}},
        // the drawer's money into the general cash, the sales and change funds out of the till
        {"fechamento de caixa", "Fechamento do CAIXA",
         {"CTA_CAIXA", "SANGRIA_SUPRIMENTO", "CTA_TROCO_SIMPLES", "CTA_CTAS_RECEBER"},
         {"CTA_CAIXA", "SANGRIA_SUPRIMENTO", "CTA_VENDA_MERC", "CTA_TROCO_SIMPLES", "CTA_CTAS_RECEBER"}},
        {"sangria, suprimento e abertura", "(Sangria|Suprimento|Abertura de Caixa), caixa",
         {"CTA_CAIXA", "SANGRIA_SUPRIMENTO"}, {"CTA_CAIXA", "SANGRIA_SUPRIMENTO"}},
        {"depósito", "Dep", {"@bancos", "CTA_CAIXA", "@livres"}, {"@bancos", "CTA_CAIXA", "@livres"}},
        {"transferência", "Transf", {"@bancos", "CTA_CAIXA", "@livres"}, {"@bancos", "CTA_CAIXA", "@livres"}},
        // the money in, the discount granted and the collection cost on the debit; the receivable, the
        // interest and the addition on the credit; the customer's advance spent or left on either
        {"recebimento", "(Receb|Rec\\.|Baixa referente|Pix - Receb)",
         {"CTA_CAIXA", "@bancos", "CTA_DESC_CONC", "CTA_DESP_COBR", "CTA_ADIANT_CLIENTE", "CTA_CTAS_RECEBER",
          "CTA_VENDA_CANCELAMENTO", "@livres"},
         {"CTA_CTAS_RECEBER", "CTA_JUROS_REC", "CTA_ACRESC_RECEBIDOS", "CTA_ADIANT_CLIENTE", "@livres"}},
        // the payable, the addition paid on the debit; the money out and the discount obtained on the
        // credit; the supplier's advance spent or left on either
        // an advance paid to the supplier, held on the payables, and payables paid with that credit
        {"adiantamento e crédito do fornecedor", "(Pagto Adiantamento|Pagto\\. Conta com crédito fornecedor)",
         {"CTA_CTAS_PAGAR", "CTA_ADIANT_FORNEC"}, {"CTA_CTAS_PAGAR", "CTA_ADIANT_FORNEC", "CTA_CAIXA", "@bancos"}},
        {"pagamento", "(Pgto|Pag\\.|Pagamento)",
         {"CTA_CTAS_PAGAR", "CTA_ACRESC_PAGOS", "CTA_ADIANT_FORNEC", "@livres"},
         {"CTA_CAIXA", "@bancos", "CTA_DESC_OBTIDOS", "CTA_ADIANT_FORNEC", "@livres"}},
        {"compra", "Compra", {"CTA_COMPRA_MERC", "@livres"}, {"CTA_CTAS_PAGAR", "CTA_CAIXA", "@bancos", "@livres"}},
        // the cash paid back for a returned sale, taken from the sales' cancellations
        {"devolução à vista", "Devolução valor", {"CTA_VENDA_CANCELAMENTO"}, {"CTA_CAIXA", "@bancos"}},
        {"renegociação", "Renegociação de contas", {"CTA_CTAS_RECEBER", "CTA_CTAS_PAGAR", "CTA_CAIXA", "@livres"},
         {"CTA_CTAS_RECEBER", "CTA_CTAS_PAGAR", "CTA_CAIXA", "@livres"}},
        // a cheque sent to collection: out of the cash it was counted in, onto the receivables
        {"cheque enviado para cobrança", "Cheque: ", {"CTA_CTAS_RECEBER", "@livres"}, {"CTA_CAIXA", "@livres"}},
        // a return's store-credit note: the credit goes to the customer's ledger and a receivable on the
        // advances settled at once; the cash row it writes names no money
        {"nota de crédito da devolução", "Ref\\. crédito gerado da Devolução", {"CTA_CAIXA"}, {}},
        {"cashback", "Cashback", {"CTA_CTAS_RECEBER", "CTA_CAIXA"}, {"CTA_CTAS_RECEBER", "CTA_CAIXA"}},
        {"crédito do cliente", "(Crédito|Cred)",
         {"CTA_ADIANT_CLIENTE", "CTA_CAIXA", "CTA_CTAS_RECEBER", "@bancos"},
         {"CTA_ADIANT_CLIENTE", "CTA_CAIXA", "CTA_CTAS_RECEBER", "@bancos"}},
        // the money and the receivables on the debit, the sales of goods and services on the credit
        {"venda", "(Venda|Entrada - Venda|Ref\\. Serviço importado|Pagto Troco Simples)", {"CTA_CAIXA", "CTA_CTAS_RECEBER", "@bancos", "CTA_TROCO_SIMPLES", "@livres"},
         {"CTA_VENDA_MERC", "CTA_VENDA_SERV", "@livres"}},

        // a title's own posting (a receivable or payable written by its document, or the complement a
        // partial settlement leaves), told by its link only
        {"conta a receber", nullptr, {"CTA_CTAS_RECEBER", "@livres"},
         {"CTA_VENDA_MERC", "CTA_VENDA_SERV", "CTA_CTAS_RECEBER", "@livres"}},
        {"conta a pagar", nullptr, {"CTA_COMPRA_MERC", "CTA_CTAS_PAGAR", "@livres"}, {"CTA_CTAS_PAGAR", "@livres"}},
        // a receivable written off as bad debt, a payable as not to be paid: the loss on its own account
        {"baixa de incobrável", "Baixa de conta incobrável", {"CTA_BAIXA_REC", "@livres"}, {}},
        {"baixa de impagável", "Baixa de conta impagável", {}, {"CTA_BAIXA_PAG", "@livres"}},
        // cheques deposited in the bank or returned by it, with their money (the bank movement between the
        // cash and the bank account), told by the cheques' moves that name the bank movement
        {"movimento de cheque", nullptr, {"@bancos", "CTA_CAIXA"}, {"@bancos", "CTA_CAIXA"}},
        // the bank-movements window: the bank account's own chart entry on one side, the counterpart the
        // user chose in the window (any account) on the other
        {"movimento bancário", nullptr, {"@bancos"}, {"@bancos"}},
        {"contrapartida do movimento bancário", nullptr, {"@todas"}, {"@todas"}},
        // an employee's discount or advance and its reversal: the discounts' account against the cash or
        // the bank account it was paid from, told by the discount's links
        {"desconto de funcionário", nullptr, {"CTA_DESC_FUNC", "CTA_CAIXA", "@bancos", "@livres"},
         {"CTA_DESC_FUNC", "CTA_CAIXA", "@bancos", "@livres"}},
    };
    // clang-format on
    return tabela;
}

const std::vector<OrigemDeLancamento> &OrigensDeLancamento()
{
    // clang-format off
    static const std::vector<OrigemDeLancamento> tabela = {
        {"TB_CTAREC_BAIXA.ID_MOVDIARIO_CRED", "crédito do cliente"},
        {"TB_CTAPAG_BAIXA.ID_MOVDIARIO_CRED", "adiantamento e crédito do fornecedor"},
        {"TB_CTAREC_BAIXA.ID_MOVDIARIO_TAXA", "recebimento"},
        {"TB_CTAREC_BAIXA.ID_MOVDIARIO_DIF", "recebimento"},
        {"TB_CTAPAG_BAIXA.ID_MOVDIARIO_DIF", "pagamento"},
        {"TB_CTAREC_BAIXA_MOVTO", "recebimento"},
        {"TB_CTAREC_MOVTO", "conta a receber"},
        {"TB_CTAPAG_BAIXA_MOVTO", "pagamento"},
        {"TB_CTAPAG_MOVTO", "conta a pagar"},
        {"TB_PDV_MOV_MOVDIARIO", "fechamento de caixa"},
        {"TB_PDV_VENDA_DIRETA_MOVDIARIO", "venda"},
        {"TB_NFVENDA_TROCO_SIMPLES_MOVTO", "venda"},
        {"TB_FUNC_MOVTO", "desconto de funcionário"},
        // the rows of a bank movement (TB_BANCO_MOVDIARIO) no settlement, title or till names
        {"TB_CTAREC_CHEQUE_MOVTO", "movimento de cheque",
         "select L.ID_MOVTO from TB_BANCO_MOVDIARIO L where L.ID_MOVBCO in (select C.ID_MOVBCO from "
         "TB_CTAREC_CHEQUE_MOVTO C where C.ID_MOVBCO is not null)"},
        {"TB_BANCO_MOVDIARIO, contrapartida", "contrapartida do movimento bancário",
         "select L.ID_MOVTO from TB_BANCO_MOVDIARIO L join TB_BANCO_CTA_MOVTO B on B.ID_MOVBCO = L.ID_MOVBCO "
         "join TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where M.ID_CTAPLA = B.ID_CTA_DEST"},
        {"TB_BANCO_MOVDIARIO", "movimento bancário"},
    };
    // clang-format on
    return tabela;
}

std::map<int, QString> LeOrigens(platform::db::Connection &conexao, platform::db::Transaction &transacao)
{
    // the first origin of the table wins
    QStringList partes;
    int ordem = 0;
    for (const OrigemDeLancamento &o : OrigensDeLancamento()) {
        const QString origem = QString::fromUtf8(o.origem);
        const qsizetype ponto = origem.indexOf(QLatin1Char('.'));
        if (o.consulta)
            partes << QStringLiteral("select ID_MOVTO, %1 from (%2)")
                          .arg(ordem)
                          .arg(QString::fromUtf8(o.consulta));
        else
            partes << (ponto < 0 ? QStringLiteral("select ID_MOVTO, %1 from %2").arg(ordem).arg(origem)
                                 : QStringLiteral("select %3, %1 from %2 where %3 is not null")
                                       .arg(ordem)
                                       .arg(origem.left(ponto), origem.mid(ponto + 1)));
        ++ordem;
    }
    std::map<int, int> primeira;
    Query q(conexao, partes.join(QStringLiteral(" union all ")), &transacao);
    for (q.open(); !q.eof(); q.next()) {
        const int id = q.field(0).asInteger(), o = q.field(1).asInteger();
        const auto it = primeira.find(id);
        if (it == primeira.end() || o < it->second)
            primeira[id] = o;
    }
    std::map<int, QString> r;
    for (const auto &[id, o] : primeira)
        r.emplace(id, QString::fromUtf8(OrigensDeLancamento()[std::size_t(o)].origem));
    return r;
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
        for (const auto *lista : {&t.debitos, &t.creditos})
            for (const char *nome : *lista) {
                const QString chave = QString::fromUtf8(nome);
                if (resolvidas.contains(chave))
                    continue;
                std::set<int> &ids = resolvidas[chave];
                if (chave == QLatin1String("@bancos")) {
                    ids = bancos;
                } else if (!chave.startsWith(QLatin1Char('@'))) {
                    Query q(
                        conexao,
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
        Tipo tipo{&t,
                  // a kind told by its origin only matches no history
                  QRegularExpression(t.historico
                                         ? QStringLiteral("\\A(?:%1)").arg(QString::fromUtf8(t.historico))
                                         : QStringLiteral("(?!)")),
                  {},
                  {}};
        const auto resolve = [&](const std::vector<const char *> &nomes, Tipo::Lado &lado) {
            for (const char *nome : nomes) {
                if (std::string_view(nome) == "@estornadas") {
                    tipo.estorno = true;
                } else if (std::string_view(nome) == "@livres") {
                    lado.livres = true;
                } else if (std::string_view(nome) == "@todas") {
                    lado.todas = true;
                } else {
                    const std::set<int> &ids = resolvidas[QString::fromUtf8(nome)];
                    lado.contas.insert(ids.begin(), ids.end());
                }
            }
        };
        resolve(t.debitos, tipo.debito);
        resolve(t.creditos, tipo.credito);
        r.m_tipos.push_back(std::move(tipo));
    }
    return r;
}

QString ContasPorTipo::confere(int conta, const QString &tipoLancamento, const QString &historico,
                               const Lancadas &lancadas, const QString &origem) const
{
    for (const Tipo &t : m_tipos)
        if (t.padrao.match(historico).hasMatch())
            return confereTipo(t, conta, tipoLancamento, lancadas);
    if (origem.isEmpty())
        return {}; // typed by the user: both sides are the user's choice
    for (const OrigemDeLancamento &o : OrigensDeLancamento()) {
        if (origem != QLatin1String(o.origem))
            continue;
        for (const Tipo &t : m_tipos)
            if (std::string_view(t.definicao->nome) == o.tipo) {
                const QString falta = confereTipo(t, conta, tipoLancamento, lancadas);
                return falta.isEmpty() ? falta : falta + QStringLiteral(" (pela origem, %1)").arg(origem);
            }
    }
    return QStringLiteral("lançamento de origem %1, que não tem tipo").arg(origem);
}

QString ContasPorTipo::confereTipo(const Tipo &t, int conta, const QString &tipoLancamento,
                                   const Lancadas &lancadas) const
{
    const bool debito = tipoLancamento == QLatin1String("D");
    const Tipo::Lado &lado = debito ? t.debito : t.credito;
    if (t.estorno) {
        const QString oposto = debito ? QStringLiteral("C") : QStringLiteral("D");
        if (lancadas.contains({conta, oposto}) || lado.contas.contains(conta))
            return {};
        return QStringLiteral("estorno na conta %1, que não tem lançamento a estornar (%2)")
            .arg(conta)
            .arg(oposto);
    }
    const auto usa = [this, conta](const Tipo::Lado &l) {
        return l.todas || l.contas.contains(conta) || (l.livres && !m_dosParametros.contains(conta));
    };
    if (usa(lado))
        return {};
    const QString nome = QString::fromUtf8(t.definicao->nome);
    if (usa(debito ? t.credito : t.debito))
        return QStringLiteral("lançamento de %1 a %2 na conta %3, que esse tipo só lança a %4")
            .arg(nome, debito ? QStringLiteral("débito") : QStringLiteral("crédito"))
            .arg(conta)
            .arg(debito ? QStringLiteral("crédito") : QStringLiteral("débito"));
    std::set<int> todas = t.debito.contas;
    todas.insert(t.credito.contas.begin(), t.credito.contas.end());
    QStringList usadas;
    for (int c : todas)
        usadas << QString::number(c);
    return QStringLiteral("lançamento de %1 na conta %2, que não é das suas (%3)")
        .arg(nome)
        .arg(conta)
        .arg(usadas.join(QStringLiteral(", ")));
}

} // namespace tavil::test
