#include "shared/routines/finance/cancela_nota_fiscal.h"

#include <mutex>
#include <optional>
#include <vector>

#include <QDate>
#include <QStringList>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/persistence/parameters/document_routines.h"
#include "shared/persistence/parameters/stock_write_off.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/database_globals.h"
#include "shared/routines/db/server_clock.h"
#include "shared/routines/finance/cashback.h"
#include "shared/routines/finance/credito_cliente.h"
#include "shared/routines/finance/credito_recebimentos.h"
#include "shared/routines/finance/daily_movements.h"
#include "shared/routines/finance/devolucao_fornecedor_contas.h"
#include "shared/routines/finance/document_number_texts.h"
#include "shared/routines/finance/finance_common.h"
#include "shared/routines/finance/movimenta_cheque.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/payment_forms.h"
#include "shared/routines/hooks/routine_hooks.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/system/program_values.h"

namespace tavil::shared {

using platform::Currency;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Query;
using platform::db::Transaction;

namespace {

constexpr int kAuditoriaCancelamento = 12;

const QString kNaoGravou = QStringLiteral("Não foi possível gravar os dados.");
const QString kNaoEncontrada = QStringLiteral("Nota fiscal não encontrada.");
const QString kFalhaContas = QStringLiteral("Não foi possível efetuar o cancelamento das contas.");
const QString kProdutosVendidos = QStringLiteral(
    "Os produtos registrados para essa nota fiscal já possuem lançamentos de venda. \rNão será "
    "permitido o cancelamento.");

std::mutex g_mutex;
ObservadorCancelamento g_observador;
DesfazLocaisDocumento g_locais;

void avisa(EtapaCancelamento etapa)
{
    ObservadorCancelamento observador;
    {
        std::lock_guard trava(g_mutex);
        observador = g_observador;
    }
    if (observador)
        observador(etapa);
}

// A refusal inside the transaction: its message is shown once the transaction is rolled back (the rows
// it locked, the sale's among them, are free again).
struct FalhaInformada
{
    QString mensagem;
};

// Stops the cancellation with a message shown after the rollback.
[[noreturn]] void para(const QString &mensagem)
{
    throw FalhaInformada{mensagem};
}

QString digitosOuTexto(const QString &modelo)
{
    bool numero = false;
    const int valor = modelo.trimmed().toInt(&numero);
    return numero ? QStringLiteral("%1").arg(valor, 2, 10, QLatin1Char('0')) : modelo.trimmed();
}

int inteiroOuZero(const QString &texto)
{
    bool ok = false;
    const int valor = texto.trimmed().toInt(&ok);
    return ok ? valor : 0;
}

// What the routine knows of the document before its transaction starts.
struct Documento
{
    bool venda = true;
    int id = 0;
    int numero = 0;
    QString serie;
    QString modelo;
    int formaPagamento = 0;
    QString cfopNatureza;
    QDate emissao;
    int idCliente = 0;
    QString numeroSerieModelo; // the text of the confirmation
    QString textoDocumento;    // Q: the text of histories and the audit row
    bool cupomGerencial = false;
    bool convertida = false;
    bool pontoDeVenda = false; // models 65, 59, the managerial coupon, converted sales
    // The payment split of a point-of-sale sale.
    Currency prazo, credito, debito, vista, dinheiro;
    bool pagamentoReceber = false; // a payment at sight recorded through receivables of kind NFVENDA
    QChar caixa = QLatin1Char('D');
    // Purchases.
    int idNotaEspelho = 0;
    std::vector<int> vendasDevolvidas; // sales whose items this purchase returns
};

QString tabelaDe(bool venda)
{
    return venda ? QStringLiteral("TB_NFVENDA") : QStringLiteral("TB_NFCOMPRA");
}

QString chaveDe(bool venda)
{
    return venda ? QStringLiteral("ID_NFVENDA") : QStringLiteral("ID_NFCOMPRA");
}

// Step 1: the document while it is not cancelled; false when none.
bool leDocumento(Connection &c, Transaction &t, Documento &d, const QString &modeloCupom)
{
    Query q(c,
            QStringLiteral("select D.NF_NUMERO, D.NF_SERIE, D.NF_MODELO, D.ID_FMAPGTO, D.DT_EMISSAO, N.CFOP, "
                           "%3 as ID_CLIENTE from %1 D left join TB_NAT_OPERACAO N on N.ID_NATOPE = "
                           "D.ID_NATOPE where D.%2 = :ID and coalesce(D.STATUS, '') <> 'C'")
                .arg(tabelaDe(d.venda), chaveDe(d.venda),
                     d.venda ? QStringLiteral("D.ID_CLIENTE") : QStringLiteral("0")),
            &t);
    q.param(QStringLiteral("ID")).setInteger(d.id);
    q.open();
    if (q.eof())
        return false;
    d.modelo = q.field(2).asString().trimmed();
    d.cupomGerencial = d.modelo == modeloCupom;
    d.numero = d.cupomGerencial ? d.id : q.field(0).asInteger();
    d.serie = q.field(1).asString().trimmed();
    d.formaPagamento = q.field(3).isNull() ? 0 : q.field(3).asInteger();
    d.emissao = q.field(4).isNull() ? QDate() : q.field(4).asDate();
    d.cfopNatureza = q.field(5).asString().trimmed();
    d.idCliente = q.field(6).isNull() ? 0 : q.field(6).asInteger();
    d.numeroSerieModelo = QStringLiteral("%1/%2/%3").arg(QString::number(d.numero), d.serie, d.modelo);
    return true;
}

// Step 2: the payment split of a point-of-sale sale and the state of its register movement.
void lePagamentos(Connection &c, Transaction &t, Documento &d)
{
    Query q(c,
            QStringLiteral("select P.ID_FMANFCE, F.ID_NFCE, F.DESCRICAO, sum(coalesce(P.VLR_PAGTO, 0)) from "
                           "TB_NFVENDA_FMAPAGTO_NFCE P left join TB_FORMA_PAGTO_NFCE F on F.ID_FMANFCE = "
                           "P.ID_FMANFCE where P.ID_NFVENDA = :ID group by 1, 2, 3"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(d.id);
    for (q.open(); !q.eof(); q.next()) {
        const int codigo = q.field(0).isNull() ? 0 : q.field(0).asInteger();
        const Currency valor = q.field(3).asCurrency();
        // what went into the register's drawer, by the rule the recording posted it with; the other
        // payments at sight were recorded through receivables of the sale
        const bool gaveta = PagamentoEntraNaGaveta(codigo, q.field(1).asString(), q.field(2).asString());
        if (valor > Currency() && gaveta)
            d.dinheiro += valor;
        switch (codigo) {
        case 5:
            d.prazo += valor;
            break;
        case 3:
            d.credito += valor;
            break;
        case 4:
            d.debito += valor;
            break;
        case 10:
        case 11:
            break;
        default:
            d.vista += valor;
            if (!gaveta && valor > Currency())
                d.pagamentoReceber = true;
        }
    }
    Query r(c,
            QStringLiteral("select first 1 M.ID_PDV_MOV, M.DT_HR_FECHAMENTO from TB_PDV_VENDA V left join "
                           "TB_PDV_MOV M on M.ID_PDV_MOV = V.ID_PDV_MOV where V.ID_NFVENDA = :ID"),
            &t);
    r.param(QStringLiteral("ID")).setInteger(d.id);
    r.open();
    if (r.eof())
        d.caixa = QLatin1Char('D');
    else
        d.caixa = r.field(1).isNull() ? QLatin1Char('N') : QLatin1Char('S');
}

// Step 3, before the transaction: a serial of the purchase already sold refuses the cancellation.
bool compraTemSerialVendido(Connection &c, Transaction &t, int idCompra)
{
    Query q(c,
            QStringLiteral("select first 1 1 from TB_NFC_SERIAL NS join TB_NFC_ITEM I on I.ID_NFCITEM = "
                           "NS.ID_NFCITEM join TB_EST_SERIAL S on S.ID_SERIAL = NS.ID_SERIAL where "
                           "I.ID_NFCOMPRA = :ID and S.STATUS = 'V'"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idCompra);
    q.open();
    return !q.eof();
}

// Whether the nature's CFOP is a return (DEV_RET "S").
bool cfopDeDevolucao(Connection &c, Transaction &t, const QString &cfop)
{
    if (cfop.isEmpty())
        return false;
    Query q(c, QStringLiteral("select DEV_RET from TB_CFOP_SIS where CFOP = :CFOP"), &t);
    q.param(QStringLiteral("CFOP")).setString(cfop);
    q.open();
    return !q.eof() && q.field(0).asString().trimmed() == QLatin1String("S");
}

std::vector<int> vendasDevolvidasPelaCompra(Connection &c, Transaction &t, int idCompra)
{
    std::vector<int> vendas;
    Query q(
        c,
        QStringLiteral("select distinct V.ID_NFVENDA from TB_NFC_ITEM_DEVOLUCAO DV join TB_NFC_ITEM I on "
                       "I.ID_NFCITEM = DV.ID_NFCITEM join TB_NFV_ITEM V on V.ID_NFVITEM = DV.ID_ITEM where "
                       "I.ID_NFCOMPRA = :ID and DV.TIPO_DOCTO = 'V' order by V.ID_NFVENDA"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(idCompra);
    for (q.open(); !q.eof(); q.next())
        vendas.push_back(q.field(0).asInteger());
    return vendas;
}

// Step 3, inside the transaction: the store credits a returned sale gave are debited again.
void estornaCreditosDaDevolucao(Transaction &t, const Documento &d, qint16 funcionario)
{
    Connection &c = t.connection();
    for (const int idVenda : d.vendasDevolvidas) {
        Query q(c,
                QStringLiteral("select TBN.NF_NUMERO, TCC.ID_CLIENTE, TCC.VLR_CREDITO, TCC.ID_CTAREC, "
                               "TCC.ID_NFVENDA_DEVOL from TB_CRED_CLI TCC join TB_NFV_CTAREC TNC on "
                               "TNC.ID_CTAREC = TCC.ID_CTAREC left join TB_NFVENDA TBN on TBN.ID_NFVENDA = "
                               "TNC.ID_NFVENDA where TNC.ID_NFVENDA = :ID and TCC.VLR_CREDITO > 0 order by "
                               "TCC.ID_CRED_CLI"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(idVenda);
        for (q.open(); !q.eof(); q.next()) {
            TCredCliGravacao debito;
            debito.transacao = &t;
            debito.id_cliente = q.field(1).asInteger();
            debito.vlr_debito = q.field(2).asCurrency();
            debito.id_ctarec = q.field(3).isNull() ? 0 : q.field(3).asInteger();
            debito.id_nfvenda = q.field(4).isNull() ? 0 : q.field(4).asInteger();
            debito.obs = QStringLiteral("Estorno ref. ao cancelamento da Devolução de NF, doc. ") +
                         q.field(0).asString();
            debito.GravaDadosCredCli();
        }
    }
    if (!GravaAuditoria(
            c, QStringLiteral("Cancelamento de nota fiscal de devolução (Compra) ") + d.textoDocumento,
            QString(), kAuditoriaCancelamento, funcionario, &t))
        throw DbError(kNaoGravou);
}

// Step 8: each item's stock moved back by its CFOP; false at the first refusal.
bool estornaEstoque(Transaction &t, const Documento &d)
{
    Connection &c = t.connection();
    const bool permiteNegativo = PermiteEstoqueNegativo(c, &t);
    struct Item
    {
        int id = 0, identificador = 0;
        Currency quantidade;
        QString cfop, tipoBaixa;
    };
    std::vector<Item> itens;
    {
        Query q(c,
                d.venda
                    ? QStringLiteral("select TCI.ID_NFVITEM, TCI.ID_IDENTIFICADOR, TCI.QTD_ITEM, TCI.CFOP, "
                                     "TCI.EST_BX from TB_NFV_ITEM TCI where TCI.ID_NFVENDA = :ID order by "
                                     "TCI.ID_NFVITEM")
                    : QStringLiteral("select TCI.ID_NFCITEM, TCI.ID_IDENTIFICADOR, (TCI.QTD_ITEM * "
                                     "coalesce(UNI.CONVERSOR, 1)), TCI.CFOP, TCI.EST_BX from TB_NFC_ITEM "
                                     "TCI left join TB_UNI_MEDIDA UNI on UNI.UNIDADE = TCI.UNI_MEDIDA "
                                     "where TCI.ID_NFCOMPRA = :ID order by TCI.ID_NFCITEM"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        for (q.open(); !q.eof(); q.next())
            itens.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asCurrency(),
                             q.field(3).asString().trimmed(), q.field(4).asString().trimmed()});
    }
    const QString modulo = d.venda ? QStringLiteral("NFVENDA") : QStringLiteral("NFCOMPRA");
    for (const Item &item : itens) {
        const Currency quantidade = d.venda ? item.quantidade : -item.quantidade;
        if (!BaixaEstoquePorCFOP(c, item.identificador, item.cfop, quantidade, modulo, item.id,
                                 item.tipoBaixa, false, d.modelo, &t, permiteNegativo))
            return false;
    }
    return true;
}

// Whether some receivable's reference starts with the document code.
bool temRecebiveis(Transaction &t, const QString &referencia)
{
    Query q(t.connection(),
            QStringLiteral("select first 1 1 from TB_CONTA_RECEBER where INV_REFERENCIA starting with :REF"),
            &t);
    q.param(QStringLiteral("REF")).setString(referencia);
    q.open();
    return !q.eof();
}

// The receipts of the document's receivables of one kind are reversed; a document without any has
// nothing to reverse.
bool estornaRecebiveis(Transaction &t, const QString &referencia, int idCliente)
{
    if (!temRecebiveis(t, referencia))
        return true;
    return EstornaRecebimentosDaNota(t, referencia, false, true, idCliente);
}

QString codigoDocumento(const Documento &d, const QString &origem)
{
    if (d.convertida)
        return MontaDocumentoTitulo(d.id, QStringLiteral("GR"), QStringLiteral("1"), origem);
    return MontaDocumentoTitulo(d.numero, d.modelo, d.serie, origem);
}

// Whether the change the sale kept as store credit was posted: with the sale by a direct-posting till, or
// by the closing of the register movement the sale belongs to (closings of earlier versions posted none).
bool trocoCreditoLancado(Transaction &t, const Documento &d)
{
    Query q(
        t.connection(),
        QStringLiteral(
            "select first 1 1 from rdb$database where exists (select 1 from TB_PDV_VENDA_DIRETA V join "
            "TB_PDV_VENDA_DIRETA_MOVDIARIO L on L.ID_PDV_VENDA_DIRETA = V.ID_PDV_VENDA_DIRETA join "
            "TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where V.ID_NFVENDA = :ID and M.HISTORICO starting "
            "with :VENDA) or exists (select 1 from TB_PDV_VENDA P join TB_PDV_MOV_MOVDIARIO L on "
            "L.ID_PDV_MOV = P.ID_PDV_MOV join TB_MOVDIARIO M on M.ID_MOVTO = L.ID_MOVTO where P.ID_NFVENDA "
            "= :ID and M.HISTORICO like :FECHAMENTO)"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(d.id);
    q.param(QStringLiteral("VENDA")).setString(QString::fromUtf8(kHistoricoTrocoCreditoVenda));
    q.param(QStringLiteral("FECHAMENTO"))
        .setString(QLatin1Char('%') + QString::fromUtf8(kHistoricoTrocoCreditoFechamento));
    q.open();
    return !q.eof();
}

// The change of the sale kept as store credit is debited again.
void estornaTroco(Transaction &t, const Documento &d)
{
    Query q(
        t.connection(),
        QStringLiteral("select first 1 VLR_CREDITO from TB_CRED_CLI where ID_NFVENDA_TROCO = :ID order by "
                       "ID_CRED_CLI"),
        &t);
    q.param(QStringLiteral("ID")).setInteger(d.id);
    q.open();
    if (q.eof() || q.field(0).asCurrency() <= Currency())
        return;
    TCredCliGravacao debito;
    debito.transacao = &t;
    debito.id_cliente = d.idCliente;
    debito.vlr_debito = q.field(0).asCurrency();
    debito.id_nfvenda_troco = d.id;
    const int numero = d.numero == 0 ? d.id : d.numero;
    debito.obs = QStringLiteral("Estorno do Troco ref. cancelamento, doc. %1/%2/%3")
                     .arg(numero, 9, 10, QLatin1Char('0'))
                     .arg(inteiroOuZero(d.serie), 3, 10, QLatin1Char('0'))
                     .arg(digitosOuTexto(d.modelo));
    q.close();
    debito.GravaDadosCredCli();
    // the change came into the drawer and was owed to the customer: both go back when they were posted
    if (!trocoCreditoLancado(t, d))
        return;
    Connection &c = t.connection();
    const QString historico =
        (QStringLiteral("Estorno do troco como crédito, doc. ") + d.textoDocumento).left(60);
    const QString hora = financeiro::HoraServidor(c);
    const platform::TDateTime data = platform::TDateTime::fromDate(financeiro::DataServidor(c));
    if (LancaMovimentoDiario(c, financeiro::ContaDoParametro(c, QStringLiteral("CTA_CTAS_RECEBER")), data,
                             hora, historico, QStringLiteral("D"), debito.vlr_debito, -1, QString(),
                             QString(), QString(), &t) == 0 ||
        LancaMovimentoDiario(c, financeiro::ContaDoParametro(c, QStringLiteral("CTA_CAIXA")), data, hora,
                             historico, QStringLiteral("C"), debito.vlr_debito, -1, QString(), QString(),
                             QString(), &t) == 0)
        para(QStringLiteral("Não foi possível gravar no movimento diário."));
}

// Step 9: receivables or payables and the change credit; a failure stops with the accounts message.
void estornaContas(Transaction &t, const Documento &d)
{
    bool ok = true;
    if (!d.venda) {
        ok = EstornaPagamentosContaPagar(t, d.id, 0);
    } else if (!d.pontoDeVenda) {
        ok = estornaRecebiveis(t, codigoDocumento(d, QStringLiteral("NFVENDA")), d.idCliente);
    } else {
        if ((d.vista > Currency() && d.pagamentoReceber) || d.prazo > Currency())
            ok = estornaRecebiveis(t, codigoDocumento(d, QStringLiteral("NFVENDA")), d.idCliente);
        if (ok && d.credito > Currency())
            ok = estornaRecebiveis(t, codigoDocumento(d, QStringLiteral("NFCECREDITO")), d.idCliente);
        if (ok && d.debito > Currency())
            ok = estornaRecebiveis(t, codigoDocumento(d, QStringLiteral("NFCEDEBITO")), d.idCliente);
    }
    if (!ok)
        para(kFalhaContas);
    // the cheques the sale took and the store still holds are cancelled with it; one deposited, cleared,
    // passed on or in collection stays where it is (the receipt's reversal gave the money back)
    if (!d.venda)
        return;
    try {
        const QDate hoje = financeiro::DataServidor(t);
        for (const char *origem : {"NFVENDA", "NFCECREDITO", "NFCEDEBITO"})
            DevolveChequesDaReferencia(t, codigoDocumento(d, QLatin1String(origem)),
                                       TPassoCheque::Cancelamento, hoje);
    } catch (const ERecusaCheque &e) {
        para(e.mensagem);
    }
}

// Step 10: what the register's drawer took of a point-of-sale sale leaves the cash account again.
void estornaCaixa(Transaction &t, const Documento &d)
{
    if (d.dinheiro <= Currency() || d.caixa == QLatin1Char('N'))
        return;
    Connection &c = t.connection();
    const int contaCaixa = financeiro::ContaDoParametro(c, QStringLiteral("CTA_CAIXA"));
    const int contaCancelamento = financeiro::ContaDoParametro(c, QStringLiteral("CTA_VENDA_CANCELAMENTO"));
    const QString historico = QStringLiteral("Cancelamento valor a vista CFe ") + d.textoDocumento;
    const QString hora = financeiro::HoraServidor(c);
    const QDate hoje = financeiro::DataServidor(c);
    const platform::TDateTime data = platform::TDateTime::fromDate(hoje);
    if (LancaMovimentoDiario(c, contaCaixa, data, hora, historico, QStringLiteral("C"), d.dinheiro, -1,
                             QString(), QString(), QString(), &t) == 0 ||
        LancaMovimentoDiario(c, contaCancelamento, data, hora, historico, QStringLiteral("D"), d.dinheiro, -1,
                             QString(), QString(), QString(), &t) == 0)
        para(QStringLiteral("Não foi possível gravar no movimento diário."));
}

void executa(Transaction &t, const QString &sql, int id)
{
    Query q(t.connection(), sql, &t);
    q.param(QStringLiteral("ID")).setInteger(id);
    q.execute();
}

// Step 11: serials, batches, coupons, boletos, returns and links of a sale; warnings are kept for the end.
void desfazDocumentosVenda(Transaction &t, const Documento &d, QStringList &avisos)
{
    Connection &c = t.connection();
    std::vector<int> seriais;
    {
        Query q(
            c,
            QStringLiteral("select NS.ID_SERIAL from TB_NFV_SERIAL NS join TB_NFV_ITEM I on I.ID_NFVITEM = "
                           "NS.ID_NFVITEM where I.ID_NFVENDA = :ID"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        for (q.open(); !q.eof(); q.next())
            seriais.push_back(q.field(0).asInteger());
    }
    for (const int serial : seriais) {
        executa(t, QStringLiteral("delete from TB_NFV_SERIAL where ID_SERIAL = :ID"), serial);
        // The serial may be sold again.
        executa(
            t, QStringLiteral("update TB_EST_SERIAL set STATUS = 'A' where ID_SERIAL = :ID and STATUS = 'V'"),
            serial);
    }

    struct Lote
    {
        int item = 0, lote = 0;
        Currency quantidade;
    };
    std::vector<Lote> lotes;
    {
        Query q(
            c,
            QStringLiteral("select L.ID_NFVITEM, L.ID_LOTE, coalesce(L.QTIDADE, 0) from TB_NFV_LOTE L join "
                           "TB_NFV_ITEM I on I.ID_NFVITEM = L.ID_NFVITEM where I.ID_NFVENDA = :ID"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        for (q.open(); !q.eof(); q.next())
            lotes.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asCurrency()});
    }
    for (const Lote &l : lotes) {
        Query u(
            c,
            QStringLiteral("update TB_LOTE set QTD_ATUAL = QTD_ATUAL + :QTD_ATUAL where ID_LOTE = :ID_LOTE"),
            &t);
        u.param(QStringLiteral("QTD_ATUAL")).setCurrency(l.quantidade);
        u.param(QStringLiteral("ID_LOTE")).setInteger(l.lote);
        u.execute();
        Query x(c, QStringLiteral("delete from TB_NFV_LOTE where ID_NFVITEM = :ITEM and ID_LOTE = :ID_LOTE"),
                &t);
        x.param(QStringLiteral("ITEM")).setInteger(l.item);
        x.param(QStringLiteral("ID_LOTE")).setInteger(l.lote);
        x.execute();
    }

    executa(t, QStringLiteral("delete from TB_CUPOM_NFVENDA where ID_NFVENDA = :ID"), d.id);

    // Boletos of the sale's receivables: one not yet sent to the bank goes, a sent one stays.
    struct Boleto
    {
        int recebivel = 0;
        bool transmitido = false;
    };
    std::vector<Boleto> boletos;
    {
        Query q(
            c,
            QStringLiteral("select B.ID_CTAREC, coalesce(B.INV_TRANSMIT, 'N') from TB_CTAREC_BOLETO B join "
                           "TB_CONTA_RECEBER R on R.ID_CTAREC = B.ID_CTAREC where R.INV_REFERENCIA starting "
                           "with :REF order by B.ID_CTAREC"),
            &t);
        q.param(QStringLiteral("REF")).setString(codigoDocumento(d, QStringLiteral("NFVENDA")));
        for (q.open(); !q.eof(); q.next())
            boletos.push_back({q.field(0).asInteger(), q.field(1).asString() == QLatin1String("S")});
    }
    bool avisouBoleto = false;
    for (const Boleto &b : boletos) {
        if (b.transmitido) {
            if (!avisouBoleto)
                avisos << QStringLiteral(
                              "Existe boleto já transmitido para a NF excluída (%1).\rExclua-o através "
                              "do gerenciador do banco do boleto emitido.")
                              .arg(d.numero);
            avisouBoleto = true;
            continue;
        }
        try {
            executa(t, QStringLiteral("delete from TB_CTAREC_BOLETO where ID_CTAREC = :ID"), b.recebivel);
        } catch (const DbError &) {
            para(QStringLiteral("Erro na gravação da tabela dos boletos gerados pelo contas a receber."));
        }
    }

    executa(t,
            QStringLiteral("delete from TB_NFV_ITEM_DEVOLUCAO where ID_NFVITEM in (select ID_NFVITEM from "
                           "TB_NFV_ITEM where ID_NFVENDA = :ID)"),
            d.id);
    executa(t, QStringLiteral("delete from TB_NFVENDA_VINCULO where ID_NFVENDA = :ID"), d.id);

    Query g(
        c,
        QStringLiteral("select first 1 1 from TB_CTAREC_AGRUPA_ITENS A join TB_NFV_CTAREC N on N.ID_CTAREC = "
                       "A.ID_CTAREC where N.ID_NFVENDA = :ID"),
        &t);
    g.param(QStringLiteral("ID")).setInteger(d.id);
    g.open();
    if (!g.eof())
        avisos << QStringLiteral(
            "Pelo menos uma contas a receber fazem parte de um agrupamento.\rSe necessário "
            "faça a exclusão da mesma no agrupamento.");
}

// Step 12: serials, batches, the mirrored own entry document and the returned items of a purchase.
void desfazDocumentosCompra(Transaction &t, const Documento &d)
{
    Connection &c = t.connection();
    std::vector<int> seriais;
    {
        Query q(
            c,
            QStringLiteral("select NS.ID_SERIAL from TB_NFC_SERIAL NS join TB_NFC_ITEM I on I.ID_NFCITEM = "
                           "NS.ID_NFCITEM where I.ID_NFCOMPRA = :ID"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        for (q.open(); !q.eof(); q.next())
            seriais.push_back(q.field(0).asInteger());
    }
    for (const int serial : seriais) {
        executa(t, QStringLiteral("delete from TB_NFC_SERIAL where ID_SERIAL = :ID"), serial);
        executa(t, QStringLiteral("delete from TB_EST_SERIAL where ID_SERIAL = :ID"), serial);
    }

    struct Lote
    {
        int item = 0, lote = 0;
        Currency quantidade;
    };
    std::vector<Lote> lotes;
    {
        Query q(c,
                QStringLiteral(
                    "select L.ID_NFCITEM, L.ID_LOTE, coalesce(L.QTD_ENTRADA, 0) from TB_NFC_ITEM_LOTE L "
                    "join TB_NFC_ITEM I on I.ID_NFCITEM = L.ID_NFCITEM where I.ID_NFCOMPRA = :ID"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        for (q.open(); !q.eof(); q.next())
            lotes.push_back({q.field(0).asInteger(), q.field(1).asInteger(), q.field(2).asCurrency()});
    }
    for (const Lote &l : lotes) {
        Query u(
            c,
            QStringLiteral("update TB_LOTE set QTD_ATUAL = QTD_ATUAL - :QTD_ATUAL where ID_LOTE = :ID_LOTE"),
            &t);
        u.param(QStringLiteral("QTD_ATUAL")).setCurrency(l.quantidade);
        u.param(QStringLiteral("ID_LOTE")).setInteger(l.lote);
        u.execute();
        Query x(
            c, QStringLiteral("delete from TB_NFC_ITEM_LOTE where ID_NFCITEM = :ITEM and ID_LOTE = :ID_LOTE"),
            &t);
        x.param(QStringLiteral("ITEM")).setInteger(l.item);
        x.param(QStringLiteral("ID_LOTE")).setInteger(l.lote);
        x.execute();
    }

    // The store's own entry document of this purchase is cancelled with it.
    {
        Query q(
            c,
            QStringLiteral("update TB_NFVENDA V set V.STATUS = 'C' where V.ENT_SAI = 0 and "
                           "coalesce(V.STATUS, '') <> 'C' and exists (select 1 from TB_NFCOMPRA C where "
                           "C.ID_NFCOMPRA = :ID and C.NF_NUMERO = V.NF_NUMERO and C.NF_SERIE = V.NF_SERIE "
                           "and C.NF_MODELO = V.NF_MODELO)"),
            &t);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        q.execute();
    }
    executa(t,
            QStringLiteral("delete from TB_NFC_ITEM_DEVOLUCAO where ID_NFCITEM in (select ID_NFCITEM from "
                           "TB_NFC_ITEM where ID_NFCOMPRA = :ID)"),
            d.id);
}

// Step 7: the status is set only on a row still not cancelled (the row stays locked until the end).
bool marcaCancelada(Transaction &t, const Documento &d)
{
    Query u(t.connection(),
            QStringLiteral("update %1 set STATUS = :STATUS where %2 = :ID_NF and coalesce(STATUS, '') <> 'C'")
                .arg(tabelaDe(d.venda), chaveDe(d.venda)),
            &t);
    u.param(QStringLiteral("STATUS")).setString(QStringLiteral("C"));
    u.param(QStringLiteral("ID_NF")).setInteger(d.id);
    u.execute();
    return u.rowsAffected() > 0;
}

// Whether the document is cancelled now (read in a transaction of its own).
bool jaCancelada(Connection &c, const Documento &d)
{
    try {
        Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
        Query q(c,
                QStringLiteral("select 1 from %1 where %2 = :ID and coalesce(STATUS, '') <> 'C'")
                    .arg(tabelaDe(d.venda), chaveDe(d.venda)),
                &t);
        q.param(QStringLiteral("ID")).setInteger(d.id);
        q.open();
        return q.eof();
    } catch (const DbError &) {
        return false;
    }
}

// Reads what the cancellation needs and asks what must be asked before the transaction. Answers false
// (after its message) when the cancellation must not go on.
bool preparaDocumento(Connection &c, Documento &d, bool mensagens)
{
    const QString modeloCupom = DocumentosGRAtivos() ? QStringLiteral("GR") : QStringLiteral("77");
    Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
    if (!leDocumento(c, t, d, modeloCupom)) {
        if (mensagens)
            MostraMensagem(kNaoEncontrada, MessageKind::Information);
        return false;
    }
    if (d.venda) {
        d.convertida = NotaConvertidaDeCupom(c, d.id);
        d.pontoDeVenda = d.modelo == QLatin1String("65") || d.modelo == QLatin1String("59") ||
                         d.cupomGerencial || d.convertida;
        if (d.pontoDeVenda)
            lePagamentos(c, t, d);
        if (d.modelo == QLatin1String("NS") || d.modelo == QLatin1String("GR"))
            d.textoDocumento = FormataNumeroSerieDocumento(d.numero, d.serie, true, d.modelo);
        else
            d.textoDocumento =
                FormataNumeroSerieModelo(d.numero, inteiroOuZero(d.serie), true, inteiroOuZero(d.modelo));
        static const QStringList semMes = {QStringLiteral("55"), QStringLiteral("NS"), QStringLiteral("77"),
                                           QStringLiteral("GR"), QStringLiteral("1"),  QStringLiteral("65"),
                                           QStringLiteral("59")};
        if (!semMes.contains(d.modelo)) {
            const QDate hoje = DataHoraServidor(&c, QLatin1Char('D')).date();
            if (!d.emissao.isValid() || d.emissao.month() != hoje.month() ||
                d.emissao.year() != hoje.year()) {
                MostraMensagem(
                    QStringLiteral("Não é possível cancelar nota fiscal de mês diferente do atual."),
                    MessageKind::Information);
                return false;
            }
        }
    } else {
        d.textoDocumento = FormataNumeroSerieDocumento(d.numero, d.serie, true, d.modelo);
        if (compraTemSerialVendido(c, t, d.id)) {
            MostraMensagem(
                QStringLiteral("Os seriais registrados para essa nota fiscal já possuem lançamentos de "
                               "venda. \rNão será permitido o cancelamento."),
                MessageKind::Information);
            return false;
        }
        if (cfopDeDevolucao(c, t, d.cfopNatureza))
            d.vendasDevolvidas = vendasDevolvidasPelaCompra(c, t, d.id);
        d.idNotaEspelho = LocalizaNotaVendaDaCompra(d.id, &c);
    }
    t.commit();

    static const QStringList semConfirmacao = {QStringLiteral("55"), QStringLiteral("65"),
                                               QStringLiteral("NS"), QStringLiteral("59"),
                                               QStringLiteral("77"), QStringLiteral("GR")};
    const bool pergunta = !semConfirmacao.contains(d.modelo) || (!d.venda && d.idNotaEspelho == 0);
    if (pergunta &&
        CaixaMensagem(QStringLiteral("Confirma o cancelamento da nota fiscal %1?").arg(d.numeroSerieModelo),
                      QStringLiteral("Exclusão de NF"),
                      platform::MbYesNo | platform::MbIconQuestion | platform::MbDefButton2) !=
            platform::AnswerYes)
        return false;
    return true;
}

bool moveEstoqueDosItens(const Documento &d)
{
    static const QStringList semEstoque = {QStringLiteral("55"), QStringLiteral("65"), QStringLiteral("NS"),
                                           QStringLiteral("59")};
    if (d.venda)
        return !semEstoque.contains(d.modelo);
    return d.idNotaEspelho == 0 || d.modelo != QLatin1String("55");
}

} // namespace

ObservadorCancelamento InstalaObservadorCancelamento(ObservadorCancelamento observador)
{
    std::lock_guard trava(g_mutex);
    std::swap(g_observador, observador);
    return observador;
}

DesfazLocaisDocumento InstalaLocaisCancelamento(DesfazLocaisDocumento funcao)
{
    std::lock_guard trava(g_mutex);
    std::swap(g_locais, funcao);
    return funcao;
}

int LocalizaNotaVendaDaCompra(int idNFCompra, Connection *conexao)
{
    Connection &c = ConexaoOuPrincipal(conexao);
    Transaction t(c, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(c,
            QStringLiteral(
                "select first 1 V.ID_NFVENDA from TB_NFCOMPRA C join TB_FORNECEDOR F on F.ID_FORNEC = "
                "C.ID_FORNEC join TB_NFVENDA V on V.NF_NUMERO = C.NF_NUMERO and V.NF_SERIE = C.NF_SERIE "
                "and V.NF_MODELO = C.NF_MODELO and V.DT_EMISSAO = C.DT_EMISSAO join V_CLIENTES CL on "
                "CL.ID_CLIENTE = V.ID_CLIENTE and CL.CPF_CNPJ = F.CNPJ where C.ID_NFCOMPRA = :ID and not "
                "exists (select 1 from TB_NFE N where N.ID_NFVENDA = V.ID_NFVENDA and N.TIPO = '1') "
                "order by V.ID_NFVENDA"),
            &t);
    q.param(QStringLiteral("ID")).setInteger(idNFCompra);
    q.open();
    return q.eof() ? 0 : q.field(0).asInteger();
}

bool CancelaNotaFiscal(int idDocumento, const QString &tabela, int idFuncionario, bool mensagens,
                       bool cancelaContas, Connection *conexao, Transaction *transacao)
{
    // Table and key names come only from this fixed pair.
    const bool venda = tabela == QLatin1String("NFVENDA");
    if (!venda && tabela != QLatin1String("NFCOMPRA"))
        return false;
    Connection &c = ConexaoOuPrincipal(conexao);

    Documento d;
    d.venda = venda;
    d.id = idDocumento;
    try {
        if (!preparaDocumento(c, d, mensagens))
            return false;
    } catch (const DbError &erro) {
        RelataErroBanco(QStringLiteral("CancelaNotaFiscal"), erro, &c);
        MostraMensagem(kNaoGravou, MessageKind::Information);
        return false;
    }

    const qint16 funcionario = idFuncionario < 0 ? CodigoFuncionarioLogado : qint16(idFuncionario);
    QStringList avisos;
    std::optional<Transaction> t;
    bool etapaSituacao = true;
    // The hourglass while the transaction runs; messages after it are shown without it.
    std::optional<Ampulheta> cursor;
    cursor.emplace();
    try {
        // the caller's transaction, left open for the caller to end, or one of its own
        Transaction *tx = transacao ? transacao : &t.emplace(c);
        if (!marcaCancelada(*tx, d)) {
            if (t)
                t->rollback();
            cursor.reset();
            if (mensagens)
                MostraMensagem(kNaoEncontrada, MessageKind::Information);
            return false;
        }
        etapaSituacao = false;
        if (!d.vendasDevolvidas.empty())
            estornaCreditosDaDevolucao(*tx, d, funcionario);
        avisa(EtapaCancelamento::Situacao);

        if (moveEstoqueDosItens(d) && !estornaEstoque(*tx, d))
            para(kProdutosVendidos);
        avisa(EtapaCancelamento::Estoque);

        const bool contas = cancelaContas && d.vendasDevolvidas.empty();
        if (contas && d.formaPagamento != 1)
            estornaContas(*tx, d);
        if (contas && d.venda) {
            estornaTroco(*tx, d);
            // a return to the supplier gives the purchases it returned the payables it cancelled
            if (!DevolveContasCanceladasPelaDevolucao(*tx, d.id))
                para(kFalhaContas);
        }
        avisa(EtapaCancelamento::Contas);

        if (contas && d.formaPagamento != 1 && d.venda && d.pontoDeVenda)
            estornaCaixa(*tx, d);
        avisa(EtapaCancelamento::Caixa);

        if (d.venda)
            desfazDocumentosVenda(*tx, d, avisos);
        else
            desfazDocumentosCompra(*tx, d);
        avisa(EtapaCancelamento::Documentos);

        if (d.venda && d.idCliente > 0) {
            TDados_NF nota;
            nota.id_NFVenda = d.id;
            nota.NF_Numero = QString::number(d.numero);
            nota.NF_Serie = d.serie;
            nota.NF_Modelo = d.modelo;
            // A document the authority cancelled is cancelled in the books whatever its cash-back does: the
            // take-back's own rows are undone (its savepoint) and its failure is reported after the commit.
            const bool autorizada = d.modelo == QLatin1String("55") || d.modelo == QLatin1String("65") ||
                                    d.modelo == QLatin1String("59");
            try {
                TCashbackCliGravacao::Anula_CashbackCli_Venda(nota, QStringLiteral("Cancelamento"), tx);
            } catch (const ECashback &erro) {
                if (!autorizada)
                    para(erro.message());
                avisos << erro.message();
            } catch (const DbError &erro) {
                if (!autorizada || erro.isDeadlock() || erro.isLostConnection())
                    throw;
                avisos << QStringLiteral("Não foi possível estornar o Cashback gerado pela venda.");
            }
        }
        avisa(EtapaCancelamento::Cashback);

        DesfazLocaisDocumento locais;
        {
            std::lock_guard trava(g_mutex);
            locais = g_locais;
        }
        if (locais && !locais(*tx, d.id, d.venda))
            throw DbError(kNaoGravou);
        avisa(EtapaCancelamento::Locais);

        if (!GravaAuditoria(c, QStringLiteral("Cancelamento ") + tabela + QLatin1Char(' ') + d.textoDocumento,
                            QString(), kAuditoriaCancelamento, funcionario, tx))
            throw DbError(kNaoGravou);
        avisa(EtapaCancelamento::Auditoria);
        if (t)
            t->commit();
    } catch (const std::exception &erro) {
        cursor.reset();
        const auto *erroBanco = dynamic_cast<const DbError *>(&erro);
        try {
            if (t && t->isActive())
                t->rollback();
        } catch (const DbError &) {
            // The server already dropped the transaction (a lost connection): nothing stays.
        }
        // Another station cancelled the document first: its row was locked and changed.
        if (etapaSituacao && erroBanco && erroBanco->isDeadlock() && jaCancelada(c, d)) {
            if (mensagens)
                MostraMensagem(kNaoEncontrada, MessageKind::Information);
            return false;
        }
        if (erroBanco)
            RelataErroBanco(QStringLiteral("CancelaNotaFiscal"), *erroBanco, &c);
        MostraMensagem(kNaoGravou, MessageKind::Information);
        return false;
    } catch (const FalhaInformada &falha) {
        cursor.reset();
        try {
            if (t && t->isActive())
                t->rollback();
        } catch (const DbError &) {
        }
        if (!falha.mensagem.isEmpty())
            MostraMensagem(falha.mensagem, MessageKind::Information);
        return false;
    }

    cursor.reset();
    for (const QString &aviso : avisos)
        MostraMensagem(aviso, MessageKind::Information);
    if (!d.vendasDevolvidas.empty())
        MostraMensagem(
            QStringLiteral("Exclusão de nota fiscal de devolução.\r\rApós a exclusão, efetue manualmente o "
                           "lançamento no movimento diário e no contas a receber."),
            MessageKind::Information);
    if (mensagens)
        MostraMensagem(QStringLiteral("Nota Fiscal cancelada com sucesso."), MessageKind::Information);
    return true;
}

} // namespace tavil::shared
