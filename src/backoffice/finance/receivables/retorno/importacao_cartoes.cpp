/*
 * Imports a card operator's payment file into the receipt list, matching its records with open
 * receivables by receipt number. ImportaArquivoCartao recognises the layout and hands the file to
 * importaCielo, a single pass over the lines, or to TImportacaoRede, which also needs the sales
 * files lying beside the payment file to learn which sales a credit pays. Both ask for a card
 * brand first, add documents through IncluiDocumentoRecebimento, write what they couldn't match to
 * a text report and return totals and the bank account's description. Errors raised on the way are
 * shown to the user there and don't reach the caller.
 */
#include "backoffice/finance/receivables/retorno/importacao_cartoes.h"

#include <QFileInfo>
#include <QSet>

#include "backoffice/finance/receivables/posta_recebimento.h"
#include "backoffice/finance/receivables/retorno/conta_aberta_sql.h"
#include "platform/db/query.h"
#include "shared/routines/finance/bank_account_list.h"
#include "shared/routines/messages/messages.h"

namespace tavil::backoffice::retorno {

using contas::FormataReais;
using contas::TInclusao;
using platform::Currency;
using platform::MessageKind;
using platform::db::Connection;
using platform::db::Query;

namespace {

// One open receivable found for a receipt number, with just what the import needs to list it and
// judge its due date.
struct TContaCartao
{
    int id = 0;
    QString documento;
    QDate vencimento;
};

// The open card receivables (not of kind "E", with no settlement) of a receipt number.
const QString kContasAbertas = QStringLiteral("select R.ID_CTAREC, R.DOCUMENTO, R.DT_VENCTO from TB_CONTA_RECEBER R "
                                              "where ") +
                               kCondicaoContaAberta + QStringLiteral("and R.NSU_CARTAO = :CV ");

// Opens the query itself, so all parameters must be set before the call. The fields are read by
// position and rely on the column order of kContasAbertas.
std::vector<TContaCartao> leContas(Query &q)
{
    std::vector<TContaCartao> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asInteger(), q.field(1).asString().trimmed(), q.field(2).asDate()});
    return r;
}

// The order of the result matters, because venda takes the first row. For type 036 that is the
// receivable with the latest due date not beyond the expected one plus 15 days; for the other
// types it is the first by document and then by due date.
std::vector<TContaCartao> contasDoCV(Connection &c, int portador, const QString &cv, const TLinhaEEFI &e)
{
    const bool antecipado = e.tipo == QLatin1String("036");
    Query q(c, kContasAbertas + QStringLiteral("and R.ID_PORTADOR = :P ") +
                   (antecipado ? QStringLiteral("and R.DT_VENCTO <= :V order by R.DT_VENCTO desc, R.DOCUMENTO")
                               : QStringLiteral("order by R.DOCUMENTO, R.DT_VENCTO")));
    q.param(QStringLiteral("CV")).setString(cv);
    q.param(QStringLiteral("P")).setInteger(portador);
    if (antecipado)
        q.param(QStringLiteral("V")).setDate(e.vencimentoPrevisto.addDays(15));
    return leContas(q);
}

// Brings numbers to one form for comparing: "000123" and " 123 " both give "123". Text that isn't
// a whole number, or is too large for 64 bits, gives an empty string.
QString inteiro(const QString &texto)
{
    bool ok = false;
    const qlonglong n = texto.trimmed().toLongLong(&ok);
    return ok ? QString::number(n) : QString();
}

// Keeps the digits alone, so that a punctuated account such as "1234-5" can be compared as 12345.
QString digitos(const QString &texto)
{
    QString r;
    for (QChar ch : texto)
        if (ch.isDigit())
            r += ch;
    return r;
}

// The bank account named by the file: the first active one whose account digits and first four agency digits
// read as the file's; Rede then prefers the one whose agency and account (without its last two characters)
// hold the file's.
QString descricaoDaConta(Connection &c, const QString &agencia, const QString &conta, bool rede)
{
    if (conta.trimmed().isEmpty())
        return {};
    QString achada;
    if (rede) {
        // The file's account loses its last two characters and its leading zeros before the
        // search: "0001234567" is looked up as "12345". If either number comes out empty the
        // search is skipped, since an empty text would be contained in every account.
        const QString a = inteiro(agencia), t = inteiro(conta.trimmed().left(conta.trimmed().size() - 2));
        if (!a.isEmpty() && !t.isEmpty()) {
            Query q(c, QStringLiteral("select first 1 DESCRICAO from TB_BANCO_CTA where AGENCIA containing :A and "
                                      "CONTA containing :C order by ID_CONTA"));
            q.param(QStringLiteral("A")).setString(a);
            q.param(QStringLiteral("C")).setString(t);
            q.open();
            if (!q.eof())
                achada = q.field(0).asString().trimmed();
        }
    }
    // Without a match by containment, the import goes on to the comparison by digits that the
    // other operator's files use from the start.
    if (!achada.isEmpty())
        return achada;
    using F = shared::TFiltroContasBancarias;
    for (const shared::TContaBancariaLida &b :
         shared::LeContasBancarias(c, {.situacao = F::Situacao::Ativas, .ordem = F::Ordem::Conta}))
        if (inteiro(digitos(b.conta)) == inteiro(conta) &&
            inteiro(digitos(b.agencia).left(4)) == inteiro(agencia))
            return b.descricao.trimmed();
    return {};
}

// Carries the state of one import: the chosen brand, the account seen in the file, the report
// under way and the headings already written. None of it is reset, so each file needs an object of
// its own.
class TImportacaoRede
{
public:
    TImportacaoRede(contas::TListaRecebimento &lista, contas::TContextoRecebimento &ctx, const TOpcoesCartoes &op)
        : m_lista(lista), m_ctx(ctx), m_op(op)
    {
    }

    TResultadoCartoes importa(const TArquivoRetorno &a)
    {
        TResultadoCartoes res;
        // A file of one line or none counts as read with nothing in it, and the user isn't asked
        // for a brand.
        if (a.linhas.size() <= 1) {
            res.lido = true;
            return res;
        }
        const std::vector<TLinhaEEFI> eefi = LeArquivoEEFI(a);
        const TIndiceVendasRede indice =
            IndexaVendasRede(ArquivosVendasRede(QFileInfo(a.nome).absolutePath(), a.nome));
        // Giving up the choice returns with `lido` still false, before the receipt list has been
        // touched.
        if (!escolheBandeira())
            return res;
        m_portador = PortadorBandeiraRede(m_bandeira);
        if (m_op.instalacaoInterna) {
            res.codigoImportacao = QStringLiteral("REDE");
            // The import date is the credit date of the first 034 or 036 record of the chosen
            // brand. Together with the code it identifies an import already made; if no such
            // record exists the date stays invalid and that check is skipped.
            for (const TLinhaEEFI &e : eefi)
                if ((e.tipo == QLatin1String("034") || e.tipo == QLatin1String("036")) && e.bandeira == m_bandeira) {
                    res.dataImportacao = e.dataCredito;
                    break;
                }
            res.idPortadorImportacao = m_portador;
            if (res.dataImportacao.isValid() &&
                contas::ArquivoJaImportado(*m_ctx.conexao, res.codigoImportacao, res.dataImportacao)) {
                shared::MostraMensagem(kArquivoJaImportado, MessageKind::Information);
                // A fresh result is returned so that the code, date and bearer filled in above
                // don't go out with a refused import.
                return TResultadoCartoes{};
            }
        }
        res.lido = true;
        for (const TLinhaEEFI &e : eefi) {
            if (m_op.progresso)
                m_op.progresso(e.linha, int(a.linhas.size()));
            // The records are taken in file order, and that order counts: 035 looks for its
            // receipt among the rows that earlier 034 and 036 records put in the list.
            if (e.tipo == QLatin1String("034") || e.tipo == QLatin1String("036"))
                credito(e, indice, res);
            else if (e.tipo == QLatin1String("035"))
                contestado(e, res);
            else if (e.tipo == QLatin1String("045")) {
                // The flag lets the heading go out once, before the first 045 record.
                if (!m_debitos)
                    m_relatorio << QStringLiteral(" ") << QStringLiteral("====== DÉBITOS LIQUIDADOS ======");
                m_debitos = true;
                m_relatorio << QStringLiteral("CV C. CREDITO: ") + e.cv + QStringLiteral(" - R$ ") +
                                   moeda(e.valor) + QStringLiteral(" - ") + e.descricao + QStringLiteral(" - ") +
                                   e.descricao2;
            } else if (e.tipo == QLatin1String("037") && !m_totalizador) {
                // Only the first 037 record is reported. The sum printed beside it covers the
                // credits read up to that point.
                m_totalizador = true;
                m_relatorio << QStringLiteral(" ") << QStringLiteral("====== TOTALIZADOR DE CRÉDITOS ======")
                            << QStringLiteral("R$ ") + moeda(e.valor) + QStringLiteral(" - Banco: ") + e.banco +
                                   QLatin1Char(' ') + e.agencia + QLatin1Char(' ') + e.conta
                            << QStringLiteral(" ")
                            << QStringLiteral("Soma registros arquivo = R$ ") + moeda(m_somaArquivo);
            }
        }
        // These lines are gathered apart during the loop and joined only now, so that they form
        // one section at the end of the report.
        if (!m_semTaxa.isEmpty())
            m_relatorio << QString()
                        << QStringLiteral("******************* Documentos sem taxa do cartão e com desconto "
                                          "*******************")
                        << m_semTaxa;
        // The report is written even when it has no lines, but it is opened for the user only when
        // it has some.
        res.relatorio = GravaRelatorioTexto(m_op.pastaRelatorios, kRelatorioRede, m_relatorio);
        if (!m_relatorio.isEmpty() && m_op.abre)
            m_op.abre(res.relatorio);
        res.descricaoConta = descricaoDaConta(*m_ctx.conexao, m_agencia, m_conta, true);
        if (m_lista.TotalItens() > 0) {
            res.historico = QStringLiteral("Cred Cobrança REDE");
            m_lista.contas().setIndexFieldNames(QStringLiteral("PARCELA")); // the list shown by instalment
        }
        return res;
    }

private:
    static QString moeda(Currency v) { return FormataReais(v).mid(3); } // without "R$ "

    bool escolheBandeira()
    {
        for (;;) {
            // A missing callback counts as an empty answer, which ends the loop as a cancellation.
            // Without that, there would be no way out of the question.
            m_bandeira = m_op.escolheBandeiraRede ? m_op.escolheBandeiraRede().trimmed().toUpper() : QString();
            if (m_bandeira.isEmpty())
                return false;
            // The length is tested as well because contains() looks for a substring and would
            // accept "12" too.
            if (m_bandeira.size() == 1 && QStringLiteral("1235XE").contains(m_bandeira))
                return true;
            shared::MostraMensagem(QStringLiteral("Informe um dos códigos disponíveis!"), MessageKind::Information);
        }
    }

    void credito(const TLinhaEEFI &e, const TIndiceVendasRede &indice, TResultadoCartoes &res)
    {
        if (e.bandeira != m_bandeira)
            return;
        if (!m_conta.isEmpty() && e.conta != m_conta) {
            m_agencia.clear();
            m_conta.clear();
        } else {
            m_agencia = e.agencia;
            m_conta = e.conta;
        }
        // A credit without a sales summary number can't be tied to any sale, so it stays out of
        // the file's sum as well. Its account has already been noted above.
        if (e.rv.isEmpty())
            return;
        m_somaArquivo += e.valor;
        // What is left of the credit to explain; venda lowers it through the reference for each
        // sale it manages to list.
        Currency resta = e.valor;
        // Carries the instalment count of the last 012 sale over to sales of other types that
        // follow it in the same summary. Until a 012 sale appears it is 1.
        int ultimasParcelas = 1;
        for (const TVendaRede &v : indice.value(e.rv)) {
            if (v.bandeira != m_bandeira)
                continue;
            const bool parcelado = v.tipo == QLatin1String("012");
            if (parcelado)
                ultimasParcelas = v.parcelas;
            const int parcelas = parcelado ? v.parcelas : ultimasParcelas;
            // An instalment sale is passed over once the credit date reaches the sale date plus
            // its instalments in months and 15 days. With 3 instalments, a credit 3 months and 14
            // days after the sale is still accepted, and one at 3 months and 15 days isn't.
            if (parcelado && !(v.dataVenda.addMonths(parcelas).addDays(15) > e.dataCredito))
                continue;
            // The number is stripped of leading zeros before it is searched for, so "000" becomes
            // "0" and is skipped along with the unreadable ones.
            const QString cv = inteiro(v.cv);
            if (cv.isEmpty() || cv == QLatin1String("0"))
                continue;
            venda(e, v, cv, parcelas, resta, res);
        }
        // A remainder of up to 1.00 is tolerated without a word, which leaves room for rounding in
        // the instalments. Above that the summary is reported with the credit's own line.
        if (resta > Currency(1))
            m_relatorio << QStringLiteral("Valor não recebido para o resumo de vendas a seguir. R$ ") + moeda(resta)
                        << e.texto;
    }

    // Receives one sale: finds its receivable, works out the amount, adds the document and lowers
    // the credit's remainder. Each early return leaves the remainder and the received total as
    // they were.
    void venda(const TLinhaEEFI &e, const TVendaRede &v, const QString &cv, int parcelas, Currency &resta,
               TResultadoCartoes &res)
    {
        const auto contas = contasDoCV(*m_ctx.conexao, m_portador, cv, e);
        if (contas.empty()) {
            m_relatorio << QStringLiteral("CV não encontrado no BD: ") + cv + QStringLiteral(" - R$ ") + moeda(v.bruto) +
                               QStringLiteral(" - Data CV ") + v.dataVendaTexto +
                               QStringLiteral(" - Data Arquivo Venda (CRE) ") + v.arquivo
                        << v.texto << e.texto;
            return;
        }
        // Documents alike in their first seven characters are taken as one group, so several
        // instalments of one document raise no warning. More than one group warns the user, and
        // the import still goes on with the first receivable.
        QStringList prefixos;
        for (const auto &c : contas)
            if (!prefixos.contains(c.documento.left(7)))
                prefixos << c.documento.left(7);
        if (prefixos.size() > 1)
            shared::MostraMensagem(QStringLiteral("Foram encontrados mais de um documento para o mesmo comprovante de "
                                                  "venda (CV): %1.\rDocumentos: %2.\rValor: R$ %3")
                                       .arg(cv, prefixos.join(QLatin1Char(' ')), moeda(v.bruto)),
                                   MessageKind::Warning);
        const TContaCartao &conta = contas.front();
        // Padded to two digits, so 3 is shown as "03".
        const QString parcelasTexto = QStringLiteral("%1").arg(parcelas, 2, 10, QLatin1Char('0'));
        Currency valor;
        if (v.tipo == QLatin1String("008")) {
            // For type 008 the receivable is settled by its gross value: a net of 97.00 and a
            // discount of 3.00 give 100.00. The sale is also noted for the closing section of the
            // report.
            valor = v.liquido + v.desconto;
            m_semTaxa << QStringLiteral("CV: ") + cv + QStringLiteral(" -> Valor Líquido: R$ ") + moeda(v.liquido) +
                             QStringLiteral("  Valor desconto: R$ ") + moeda(v.desconto) +
                             QStringLiteral("  Nº parcelas = ") + parcelasTexto;
        } else {
            valor = ParcelaRecebidaRede(v.liquidoParcela, v.taxa, v.parcelas);
            // A due date more than 7 days from the credit date, before or after, only marks the
            // result as doubtful. The document is still added.
            if (std::abs(conta.vencimento.daysTo(e.dataCredito)) > 7)
                res.contaDuvidosa = true;
        }
        // A document already in the list isn't added twice, and its amount doesn't enter the
        // totals again.
        if (m_lista.DocumentoNaLista(conta.documento))
            return;
        if (contas::IncluiDocumentoRecebimento(m_lista, m_ctx, conta.documento, QString(), valor, false, Currency(),
                                               QString()) != TInclusao::Incluida) {
            shared::MostraMensagem(QStringLiteral("Não foi possível incluir na lista o documento: ") + conta.documento,
                                   MessageKind::Information);
            m_relatorio << cv;
            return;
        }
        // The totals change only after the inclusion has succeeded, so they agree with what was
        // put in the list.
        resta -= valor;
        res.recebido += valor;
        // The fee goes through the same function as the value, with a zero net amount in place of
        // the instalment's. For type 008 it is the sale's discount as it stands.
        if (m_op.instalacaoInterna) // the fee share of this receipt
            m_lista.GuardaTaxaCartao(conta.id, v.tipo == QLatin1String("008")
                                                   ? v.desconto
                                                   : ParcelaRecebidaRede(Currency(), v.taxa, v.parcelas));
        auto &d = m_lista.contas();
        // The new row is found again by its id to receive the instalment: an instalment "02" of 3
        // is written as "02/03". PARCELA is also the field that the finished list is ordered by.
        if (d.locate(QStringLiteral("ID_CTAREC"), conta.id)) {
            d.edit();
            d.fieldByName(QStringLiteral("PARCELA")).setValue(e.parcela);
            d.fieldByName(QStringLiteral("PARCELAS")).setValue(e.parcela + QLatin1Char('/') + parcelasTexto);
            d.post();
        }
    }

    // Takes a contested sale back out of the list. Only the first row with its receipt number is
    // removed; when there is none, the report says so.
    void contestado(const TLinhaEEFI &e, TResultadoCartoes &res)
    {
        if (e.bandeira != m_bandeira)
            return;
        if (!m_contestados)
            m_relatorio << QStringLiteral("====== CONTESTADOS ======");
        m_contestados = true;
        const QString cv = inteiro(e.cv);
        auto &d = m_lista.contas();
        d.checkBrowseMode();
        for (d.first(); !d.eof(); d.next()) {
            // Both numbers are brought to the same form, so leading zeros don't prevent a match.
            // An unreadable number in the file matches no row.
            if (cv.isEmpty() || inteiro(d.fieldByName(QStringLiteral("NSU_CARTAO")).asString()) != cv)
                continue;
            m_relatorio << QStringLiteral("DOCUMENTO: ") + d.fieldByName(QStringLiteral("DOCUMENTO")).asString() +
                               QStringLiteral(" - CLIENTE: ") + d.fieldByName(QStringLiteral("CLIENTE")).asString() +
                               QStringLiteral(" - VALOR R$: ") +
                               moeda(d.fieldByName(QStringLiteral("VLR_CTAREC")).asCurrency()) +
                               QStringLiteral(" - VENCIMENTO: ") +
                               d.fieldByName(QStringLiteral("DT_VENCTO")).asDate().toString(QStringLiteral("dd/MM/yyyy")) +
                               QStringLiteral(" - CV C. CREDITO: ") +
                               d.fieldByName(QStringLiteral("NSU_CARTAO")).asString() + QStringLiteral(" - PARCELAS: ") +
                               d.fieldByName(QStringLiteral("PARCELAS")).asString();
            // The amount and the id are read while the row still exists, and the fee kept under
            // that id goes with it. The deletion comes last and is followed by the return, so the
            // loop doesn't step on through a list that has just changed.
            res.recebido -= d.fieldByName(QStringLiteral("VLR_RECEB")).asCurrency();
            m_lista.RemoveTaxaCartao(d.fieldByName(QStringLiteral("ID_CTAREC")).asInteger());
            d.deleteRecord();
            return;
        }
        m_relatorio << QStringLiteral("NAO LOCALIZADO NA LISTA DE RECEBIDOS - CV C. CREDITO: ") + cv +
                           QStringLiteral(" - ") + e.descricao + QStringLiteral("R$ ") + moeda(e.valor);
    }

    contas::TListaRecebimento &m_lista;
    contas::TContextoRecebimento &m_ctx;
    // The list, the context and the options are held by reference and must outlive this object.
    const TOpcoesCartoes &m_op;
    QString m_bandeira, m_agencia, m_conta;
    int m_portador = 0;
    // Sum of the chosen brand's credits that have a sales summary number, printed beside the
    // file's own total.
    Currency m_somaArquivo;
    QStringList m_relatorio, m_semTaxa;
    bool m_contestados = false, m_debitos = false, m_totalizador = false;
};

// Imports in one pass, without sales files: the value of each line goes to the open receivable
// with the earliest due date for its number. Numbers without a receivable make up the report.
TResultadoCartoes importaCielo(contas::TListaRecebimento &lista, contas::TContextoRecebimento &ctx,
                               const TArquivoRetorno &a, const TOpcoesCartoes &op)
{
    TResultadoCartoes res;
    if (a.linhas.size() <= 1) {
        res.lido = true;
        return res;
    }
    const std::vector<TLinhaCielo> linhas = LeArquivoCielo(a);
    const QString bandeira = op.escolheBandeiraCielo ? op.escolheBandeiraCielo() : QString();
    if (bandeira.isEmpty())
        return res;
    res.lido = true;
    // The file name's ending decides what is matched: the authorisation number for names ending in
    // DAT in either case, the NSU for the rest. Both are compared with the receivable's
    // NSU_CARTAO.
    const bool porAutorizacao = a.nome.toUpper().endsWith(QLatin1String("DAT"));
    QString agencia, conta;
    QStringList relatorio;
    for (const TLinhaCielo &l : linhas) {
        if (op.progresso)
            op.progresso(l.linha, int(a.linhas.size()));
        const QString numero = porAutorizacao ? l.autorizacao : l.nsu;
        // A type 1 record carries the bank account and no sale. The last one of the chosen brand
        // decides which account is described at the end.
        if (l.tipo == QLatin1String("1")) {
            if (l.bandeira == bandeira) {
                conta = l.conta;
                agencia = l.agencia;
            }
            continue;
        }
        // A line without a number is skipped and doesn't appear in the report.
        if (numero.isEmpty())
            continue;
        Query q(*ctx.conexao, kContasAbertas + QStringLiteral("order by R.DT_VENCTO"));
        q.param(QStringLiteral("CV")).setString(numero);
        const auto contas = leContas(q);
        if (contas.empty()) {
            relatorio << numero;
            continue;
        }
        // Two lines that lead to the same document list it once, with the value of the first.
        if (lista.DocumentoNaLista(contas.front().documento))
            continue;
        if (contas::IncluiDocumentoRecebimento(lista, ctx, contas.front().documento, QString(), l.valor, false,
                                               Currency(), QString()) == TInclusao::Incluida)
            res.recebido += l.valor;
    }
    res.relatorio = GravaRelatorioTexto(op.pastaRelatorios, kRelatorioCielo, relatorio);
    res.descricaoConta = descricaoDaConta(*ctx.conexao, agencia, conta, false);
    // The whole list is counted, so rows that were there before this import also keep it from
    // being reported as empty.
    if (lista.TotalItens() == 0) {
        shared::MostraMensagem(QStringLiteral("Nenhuma conta importada."), MessageKind::Information);
        res.listaVazia = true;
    } else
        res.historico = QStringLiteral("Cred Cobrança CIELO");
    return res;
}

} // namespace

// Three outcomes: no value means that the file belongs to neither card layout; a result with
// `lido` false means that it was refused, given up or failed; `lido` true means that it was read.
std::optional<TResultadoCartoes> ImportaArquivoCartao(contas::TListaRecebimento &lista,
                                                      contas::TContextoRecebimento &ctx, const TArquivoRetorno &a,
                                                      const TOpcoesCartoes &op)
{
    const bool cielo = EhArquivoCielo(a);
    if (!cielo && !EhArquivoRede(a))
        return std::nullopt;
    try {
        if (cielo)
            return importaCielo(lista, ctx, a, op);
        TImportacaoRede rede(lista, ctx, op);
        return rede.importa(a);
    } catch (const ERetornoInvalido &e) {
        shared::MostraMensagem(e.mensagem(), MessageKind::Warning);
    } catch (const std::runtime_error &e) {
        shared::MostraMensagem(QString::fromUtf8(e.what()), MessageKind::Error);
    }
    // After an error the partial result is dropped, but nothing here takes back the rows already
    // added to the receipt list.
    return TResultadoCartoes{};
}

} // namespace tavil::backoffice::retorno
