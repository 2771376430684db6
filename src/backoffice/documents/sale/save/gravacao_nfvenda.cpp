#include "backoffice/documents/sale/save/gravacao_nfvenda.h"
#include "backoffice/documents/sale/save/campos_nfvenda.h"

#include "backoffice/documents/sale/save/apos_gravacao_nfvenda.h"
#include "backoffice/documents/sale/save/financeiro_nfvenda.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include <QRegularExpression>

#include "backoffice/documents/lines/composition.h"
#include "backoffice/documents/sale/model/alteracao_nfvenda.h"
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "backoffice/documents/sale/model/valores_lembrados_nfvenda.h"
#include "backoffice/registrations/products/stock_locations.h"
#include "platform/core/sleeper.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/persistence/parameters/stock_write_off.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/finance/payables.h"
#include "shared/routines/finance/receivables.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/taxes/ibpt.h"

namespace tavil::backoffice::sale_save {

using platform::Currency;
using platform::MessageKind;
using platform::dataset::ClientDataSet;
using platform::db::Connection;
using platform::db::DbError;
using platform::db::Param;
using platform::db::Query;
using platform::db::Transaction;

QString TextoGravandoItem(int n, int total)
{
    return QStringLiteral("Gravando item %1 de %2").arg(n).arg(total);
}

QString DocumentoParcela(int numero, int parcela)
{
    return QStringLiteral("%1-%2").arg(numero, 9, 10, QLatin1Char('0')).arg(parcela, 2, 10, QLatin1Char('0'));
}

QString ReferenciaParcela(const QString &modelo, const QString &serie, int numero, int parcela)
{
    return QStringLiteral("N%1%2%3%4")
        .arg(modelo.trimmed().rightJustified(2, QLatin1Char('0')))
        .arg(serie.trimmed().rightJustified(3, QLatin1Char('0')))
        .arg(numero, 9, 10, QLatin1Char('0'))
        .arg(parcela, 2, 10, QLatin1Char('0'));
}

namespace {

using FalhaEtapa = TFalhaGravacao;

// The register type of the invoice's row in the fiscal register: printed-form invoices, NF-e, and NF-e of
// a store in Santa Catarina that has issued NFC-e (read on `transacao` when given).
QString tipoRegistroPAF(const QString &modelo, Connection &conexao, Transaction *transacao)
{
    if (modelo != QLatin1String("55"))
        return QStringLiteral("A2_NF");
    return shared::ExisteNFCeEmitidaSC(conexao, transacao) ? QStringLiteral("A2_NFE_SC")
                                                           : QStringLiteral("A2_NFE");
}

// An active NF-e series (model 55): its invoices get the electronic document's row and, once recorded,
// the NF-e dialog; the others are printed on the pre-printed form.
bool serieNFeAtiva(Connection &conexao, Transaction *transacao, const QString &serie, const QString &modelo)
{
    if (modelo != QLatin1String("55"))
        return false;
    Query q(conexao,
            QStringLiteral("select 1 from TB_NFVENDA_GEN_ID where NF_STATUS = 'A' and NF_MODELO = '55' "
                           "and NF_SERIE = :S"),
            transacao);
    q.param(QStringLiteral("S")).setString(serie);
    q.open();
    return !q.eof();
}

QString mensagemNumeroUsado()
{
    return QStringLiteral("O número da nota foi utilizado por outro usuário.\rTente gravar novamente.");
}

using campos::inteiro;
using campos::texto;
using campos::valor;

// A text parameter that is null when empty (AtribuiParametro).
void textoOuNulo(Param &p, const QString &v)
{
    if (v.isEmpty())
        p.setNull();
    else
        p.setString(v);
}

void inteiroOuNulo(Param &p, int v, int minimo = 1)
{
    if (v < minimo)
        p.setNull();
    else
        p.setInteger(v);
}

Currency centavos(Currency v)
{
    return v.rounded(2);
}

// The statements of one save, each prepared once and run again for every line.
struct Preparadas
{
    Transaction &t;
    std::map<QString, std::unique_ptr<Query>> consultas;

    Query &obtem(const QString &sql)
    {
        auto &q = consultas[sql];
        if (!q)
            q = std::make_unique<Query>(t.connection(), sql, &t);
        q->clearParams();
        return *q;
    }
};

// Runs one statement; a database error becomes the step's failure with its message.
void executa(Preparadas &prep, const QString &sql, const std::function<void(Query &)> &liga,
             const QString &mensagem, MessageKind tipo = MessageKind::Error)
{
    try {
        Query &q = prep.obtem(sql);
        if (liga)
            liga(q);
        q.execute();
    } catch (const DbError &e) {
        throw FalhaEtapa{mensagem, tipo, e.message(), e.isLostConnection()};
    }
}

// One field of the line copied into the parameter of the same name, by the field's kind.
void copiaCampo(Query &q, const ClientDataSet &ds, const QString &coluna, const QString &campo)
{
    const auto &f = ds.fieldByName(campo);
    Param &p = q.param(coluna);
    if (f.isNull()) {
        p.setNull();
        return;
    }
    switch (f.dataType()) {
    case platform::ftString:
    case platform::ftMemo:
        p.setString(f.asString());
        break;
    case platform::ftInteger:
    case platform::ftSmallint:
        p.setInteger(f.asInteger());
        break;
    case platform::ftFloat:
    case platform::ftFMTBcd:
        p.setDouble(f.asFloat());
        break;
    default:
        p.setCurrency(f.asCurrency());
    }
}

// The columns of a line's child row, each from the line's field of the same name unless mapped.
struct ColunaFilha
{
    const char *coluna;
    const char *campo; // nullptr: same name
};

void insereFilha(Preparadas &t, const ClientDataSet &linha, int idItem, const char *tabela,
                 std::initializer_list<ColunaFilha> colunas, const QString &mensagem,
                 const std::function<void(Query &)> &ajusta = {})
{
    QStringList nomes{QStringLiteral("ID_NFVITEM")};
    QStringList params{QStringLiteral(":ID_NFVITEM")};
    for (const auto &c : colunas) {
        nomes << QString::fromLatin1(c.coluna);
        params << QLatin1Char(':') + QString::fromLatin1(c.coluna);
    }
    const QString sql =
        QStringLiteral("insert into %1 (%2) values (%3)")
            .arg(QString::fromLatin1(tabela), nomes.join(QLatin1Char(',')), params.join(QLatin1Char(',')));
    executa(
        t, sql,
        [&](Query &q) {
            q.param(QStringLiteral("ID_NFVITEM")).setInteger(idItem);
            for (const auto &c : colunas)
                copiaCampo(q, linha, QString::fromLatin1(c.coluna),
                           QString::fromLatin1(c.campo ? c.campo : c.coluna));
            if (ajusta)
                ajusta(q);
        },
        mensagem);
}

// The line child tables, removed before the lines of a recorded invoice are written again.
const char *const kTabelasFilhas[] = {
    "TB_NFV_ITEM_ST",     "TB_NFV_ITEM_ICMS",      "TB_NFV_ITEM_COFINS",        "TB_NFV_ITEM_PIS",
    "TB_NFV_ITEM_IPI",    "TB_NFV_ITEM_FCP",       "TB_NFV_ITEM_COMISSAO",      "TB_NFV_ITEM_COMBUSTIVEL",
    "TB_NFV_ITEM_ISS",    "TB_NFV_SERIAL",         "TB_NFV_ITEM_OBSERV",        "TB_NFV_ITEM_EXPORTACAO",
    "TB_NFV_ITEM_ARMA",   "TB_NFV_ITEM_DEVOLUCAO", "TB_NFV_ITEM_ICMS_PARTILHA", "TB_NFV_LOTE",
    "TB_NFV_ITEM_LOCAIS", "TB_NFV_ITEM_NFCOMPRA",  "TB_NFV_ITEM_PRCATACADO"};

// The links of a line to the document lines it was imported from (DAV, service-order and rental items).
const char *const kVinculosDaLinha[] = {"TB_PED_VENDA_NFVENDA", "TB_OS_NFVENDA", "TB_LOCACAO_NFVENDA"};

// A return of goods to a supplier (lines of purchase invoices returned whole): the purchase invoices whose
// payables the user chose to cancel, each once, and whether the reminder to check the finances is due
// after the commit. Asked before the save's transaction starts, so no row stays locked while the question
// is open.
struct TDevolucaoFornecedor
{
    std::vector<int> comprasEstornadas;
    bool lembraFinanceiro = false;
};

TDevolucaoFornecedor PerguntaDevolucaoFornecedor(TDadosNFVenda &dados, Connection &conexao,
                                                 const TContextoGravacaoNFVenda &ctx)
{
    TDevolucaoFornecedor r;
    auto &itens = dados.cdsNFV_Item;
    itens.checkBrowseMode();
    std::vector<int> linhas;
    for (int i = 0; i < itens.recordCount(); ++i) {
        itens.setRecNo(i + 1);
        if (texto(itens, "STATUSGRAVACAO") != QLatin1String("D"))
            linhas.push_back(i + 1);
    }
    if (linhas.empty())
        return r;
    const QString cfop = dados.estado.EditCFOP.trimmed();
    const bool remessa = shared::CFOPSaidaRemessaRetorno(cfop);
    auto primeira = linhas.begin();
    for (; primeira != linhas.end(); ++primeira) {
        itens.setRecNo(*primeira);
        if (texto(itens, "DEV_INTEGRAL") == QLatin1String("S"))
            break;
    }
    if (primeira == linhas.end()) {
        itens.setRecNo(linhas.front());
        r.lembraFinanceiro =
            texto(itens, "DEV_INTEGRAL") == QLatin1String("N") && !remessa && !ctx.itensDeNFCompra;
        return r;
    }
    if (inteiro(itens, "DEV_FORMA_PAGTO") == 1 || remessa || cfop.isEmpty() ||
        !shared::CfopEhDevolucao(conexao, nullptr, cfop))
        return r;
    bool perguntou = false;
    for (auto l = primeira; l != linhas.end(); ++l) {
        itens.setRecNo(*l);
        const int compra = inteiro(itens, "DEV_ID_NFCOMPRA");
        if (compra <= 0 || std::find(r.comprasEstornadas.begin(), r.comprasEstornadas.end(), compra) !=
                               r.comprasEstornadas.end())
            continue;
        if (!perguntou) {
            if (shared::CaixaMensagem(
                    QStringLiteral(
                        "Deseja cancelar as contas a pagar da nota fiscal de compra que está sendo "
                        "devolvida?"),
                    QStringLiteral("Cancelamento das Contas a Pagar"),
                    platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
                break;
            perguntou = true;
        }
        r.comprasEstornadas.push_back(compra);
    }
    return r;
}

bool servico(const ClientDataSet &linha)
{
    return inteiro(linha, "ID_TIPO_ITEM") == 9;
}

} // namespace

struct TGravacaoNFVenda::Impl
{
    TGravacaoNFVenda &g;
    Transaction &t;
    ClientDataSet &cab;
    ClientDataSet &itens;
    int id = 0;
    int numero = 0;
    QString serie, modelo;
    bool nova = true;
    QString simples;
    // A recorded invoice keeps the status it has (checked under the row lock before anything is written).
    QString statusGravado;
    Preparadas prep{t, {}};

    void etapa(TEtapaGravacaoNFVenda e, int n = 0, int total = 0, const QString &txt = QString())
    {
        if (g.m_observador)
            g.m_observador->Etapa(e, n, total, txt);
    }

    int proximaDaSerie()
    {
        Query q(
            g.m_conexao,
            QStringLiteral("select NF_PROXIMA from TB_NFVENDA_GEN_ID where NF_SERIE = :S and NF_MODELO = :M"),
            &t);
        q.param(QStringLiteral("S")).setString(serie);
        q.param(QStringLiteral("M")).setString(modelo);
        q.open();
        return q.eof() || q.field(0).isNull() ? 1 : q.field(0).asInteger();
    }

    QString iedest()
    {
        const auto &e = g.m_dados.estado;
        if (g.m_contexto.contribuinte)
            return QStringLiteral("1");
        QString cpf;
        Query q(g.m_conexao, QStringLiteral("select CPF from TB_CLI_PF where ID_CLIENTE = :C"), &t);
        q.param(QStringLiteral("C")).setInteger(inteiro(cab, "ID_CLIENTE"));
        q.open();
        if (!q.eof() && !q.field(0).isNull())
            cpf = q.field(0).asString().trimmed();
        if (cpf.isEmpty() || valor(cab, "VLR_ICMS_ST") <= Currency())
            return e.NaoContribuinte1 ? QStringLiteral("9") : QStringLiteral("2");
        return QStringLiteral("2");
    }

    void executaCabecalho()
    {
        const auto &e = g.m_dados.estado;
        const QString indPres = texto(cab, "IND_PRES").left(1);
        const bool presenca = backoffice::sale::IndicadorPresencaInformado(indPres);
        QString indIntermed = texto(cab, "IND_INTERMED");
        if (presenca && indIntermed.isEmpty())
            indIntermed = QStringLiteral("0");
        const QString prodRev = texto(cab, "PROD_REV").trimmed();

        Query q(
            g.m_conexao,
            QStringLiteral(
                "update or insert into TB_NFVENDA (ID_NFVENDA, ID_NATOPE, ID_VENDEDOR, ID_CLIENTE, "
                "NF_NUMERO, "
                "NF_SERIE, NF_MODELO, DT_EMISSAO, DT_SAIDA, HR_SAIDA, ESPECIE, MARCA, NUM_VOLUM, TIPO_FRETE, "
                "PES_LIQUID, PES_BRUTO, QTD_VOLUM, VLR_TROCO, VLR_JUROS_PARCELAMENTO, STATUS, ENT_SAI, "
                "ID_FMAPGTO, ID_PARCELA, PROD_REV, INF_COMP_FIXA, INF_COMP_EDIT, DESCONTO_CONDICIONAL, "
                "IND_IE_DEST, IND_PRES, ENDERECO_ENTREGA, SUBTRAI_ICMS_DESON, ID_FORNEC_RETIRADA, "
                "ID_CLIENTE_ENTREGA, IND_INTERMED, ID_INTERMED, NOTA_EMPENHO_COMPRA, PEDIDO_COMPRA, "
                "CONTRATO_COMPRA, ID_TAB_PRECO, IMPOSTOS_AJUSTADOS_GR, ID_END_CMPL, VENDA_INTERNA, CFOP, "
                "VLR_TOTAL, VLR_TOTPROD, VLR_TOTSERV, VLR_DESC, VLR_FRETE, VLR_SEGURO, VLR_DESP, VLR_IPI, "
                "BASEICMS, VLR_ICMS, BASEICMSST, VLR_ICMS_ST) values (:ID_NFVENDA, :ID_NATOPE, :ID_VENDEDOR, "
                ":ID_CLIENTE, :NF_NUMERO, :NF_SERIE, :NF_MODELO, :DT_EMISSAO, :DT_SAIDA, :HR_SAIDA, "
                ":ESPECIE, "
                ":MARCA, :NUM_VOLUM, :TIPO_FRETE, :PES_LIQUID, :PES_BRUTO, :QTD_VOLUM, :VLR_TROCO, "
                ":VLR_JUROS_PARCELAMENTO, :STATUS, '1', :ID_FMAPGTO, :ID_PARCELA, :PROD_REV, :INF_COMP_FIXA, "
                ":INF_COMP_EDIT, :DESCONTO_CONDICIONAL, :IND_IE_DEST, :IND_PRES, :ENDERECO_ENTREGA, "
                ":SUBTRAI_ICMS_DESON, :ID_FORNEC_RETIRADA, :ID_CLIENTE_ENTREGA, :IND_INTERMED, :ID_INTERMED, "
                ":NOTA_EMPENHO_COMPRA, :PEDIDO_COMPRA, :CONTRATO_COMPRA, :ID_TAB_PRECO, "
                ":IMPOSTOS_AJUSTADOS_GR, :ID_END_CMPL, :VENDA_INTERNA, :CFOP, :VLR_TOTAL, :VLR_TOTPROD, "
                ":VLR_TOTSERV, :VLR_DESC, :VLR_FRETE, :VLR_SEGURO, :VLR_DESP, :VLR_IPI, :BASEICMS, "
                ":VLR_ICMS, "
                ":BASEICMSST, :VLR_ICMS_ST) matching (ID_NFVENDA)"),
            &t);
        auto p = [&](const char *n) -> Param & { return q.param(QString::fromLatin1(n)); };
        p("ID_NFVENDA").setInteger(id);
        p("ID_NATOPE").setInteger(inteiro(cab, "ID_NATOPE"));
        inteiroOuNulo(p("ID_VENDEDOR"), inteiro(cab, "ID_VENDEDOR"), 0);
        if (cab.fieldByName(QStringLiteral("ID_VENDEDOR")).isNull())
            p("ID_VENDEDOR").setNull();
        p("ID_CLIENTE").setInteger(inteiro(cab, "ID_CLIENTE"));
        p("NF_NUMERO").setInteger(numero);
        p("NF_SERIE").setString(serie);
        p("NF_MODELO").setString(modelo);
        p("STATUS").setString(nova || statusGravado.isEmpty() ? QStringLiteral("E") : statusGravado);
        p("DT_EMISSAO").setDate(cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate());
        p("DT_SAIDA")
            .setDate(cab.fieldByName(QStringLiteral("DT_SAIDA")).isNull()
                         ? QDate()
                         : cab.fieldByName(QStringLiteral("DT_SAIDA")).asDate());
        const auto &hr = cab.fieldByName(QStringLiteral("HR_SAIDA"));
        const QVariant hora = hr.value();
        p("HR_SAIDA")
            .setTime(!hora.isValid()                     ? QTime()
                     : hora.typeId() == QMetaType::QTime ? hora.toTime()
                                                         : hora.toDateTime().time());
        for (const char *c :
             {"ESPECIE", "MARCA", "NUM_VOLUM", "NOTA_EMPENHO_COMPRA", "PEDIDO_COMPRA", "CONTRATO_COMPRA"})
            textoOuNulo(p(c), texto(cab, c));
        p("TIPO_FRETE").setString(texto(cab, "TIPO_FRETE"));
        for (const char *c :
             {"PES_LIQUID", "PES_BRUTO", "QTD_VOLUM", "VLR_TROCO", "VLR_JUROS_PARCELAMENTO", "VLR_TOTAL",
              "VLR_TOTPROD", "VLR_TOTSERV", "VLR_DESC", "VLR_FRETE", "VLR_SEGURO", "VLR_DESP", "VLR_IPI",
              "BASEICMS", "VLR_ICMS", "BASEICMSST", "VLR_ICMS_ST"})
            p(c).setCurrency(valor(cab, c));
        p("ID_FMAPGTO").setInteger(inteiro(cab, "ID_FMAPGTO"));
        p("ID_PARCELA").setInteger(inteiro(cab, "ID_PARCELA"));
        p("PROD_REV").setString(prodRev.isEmpty() ? QStringLiteral("N") : prodRev);
        for (const char *c : {"INF_COMP_FIXA", "INF_COMP_EDIT"}) {
            const QString v = texto(cab, c);
            if (v.isEmpty())
                p(c).setNull();
            else
                p(c).setTextBlob(v);
        }
        p("DESCONTO_CONDICIONAL")
            .setString(e.bDescontoCondicional ? QStringLiteral("T") : QStringLiteral("F"));
        p("IND_IE_DEST").setString(texto(cab, "IND_IE_DEST"));
        p("IND_PRES").setString(indPres);
        p("ENDERECO_ENTREGA").setString(texto(cab, "ENDERECO_ENTREGA"));
        p("SUBTRAI_ICMS_DESON").setString(texto(cab, "SUBTRAI_ICMS_DESON"));
        inteiroOuNulo(p("ID_FORNEC_RETIRADA"), inteiro(cab, "ID_FORNEC_RETIRADA"));
        inteiroOuNulo(p("ID_CLIENTE_ENTREGA"), inteiro(cab, "ID_CLIENTE_ENTREGA"));
        if (presenca)
            p("IND_INTERMED").setString(indIntermed.left(1));
        else
            p("IND_INTERMED").setNull();
        if (presenca && indIntermed.startsWith(QLatin1Char('1')))
            inteiroOuNulo(p("ID_INTERMED"), inteiro(cab, "ID_INTERMED"), 0);
        else
            p("ID_INTERMED").setNull();
        inteiroOuNulo(p("ID_TAB_PRECO"), g.m_contexto.idTabelaPreco);
        if (e.Prefatura)
            p("IMPOSTOS_AJUSTADOS_GR").setString(QStringLiteral("S"));
        else
            p("IMPOSTOS_AJUSTADOS_GR").setNull();
        inteiroOuNulo(p("ID_END_CMPL"), inteiro(cab, "ID_END_CMPL"));
        p("VENDA_INTERNA").setInteger(e.cbVendaInterna ? 1 : 0);
        textoOuNulo(p("CFOP"), e.EditCFOP);
        q.execute();
    }

    // A new invoice's number must be free on its series. The series row is locked by now (the numbering
    // trigger moved it), so a second station saving on the series waits for this transaction and every
    // number recorded before is seen. There is no unique key on model, series and number: the table also
    // holds documents of other issuers (mirrored purchases) that may carry the same number.
    void confereNumeroLivre()
    {
        if (!nova)
            return;
        Query q(g.m_conexao,
                QStringLiteral("select first 1 1 from TB_NFVENDA where NF_MODELO = :M and NF_SERIE = :S and "
                               "NF_NUMERO = :N and ID_NFVENDA <> :ID"),
                &t);
        q.param(QStringLiteral("M")).setString(modelo);
        q.param(QStringLiteral("S")).setString(serie);
        q.param(QStringLiteral("N")).setInteger(numero);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        if (!q.eof())
            throw FalhaEtapa{mensagemNumeroUsado(), MessageKind::Warning, QString()};
    }

    // A conflict on a row whose other transaction is still running (the wait ran out while another
    // station saves on the series): that station's name (host, else its program), empty when the server
    // does not tell; a null text when the conflict is over (the other side ended: the save may retry).
    QString estacaoQueTrava(const QString &erro)
    {
        static const QRegularExpression numero(QStringLiteral("concurrent transaction number is (\\d+)"));
        const QRegularExpressionMatch m = numero.match(erro);
        if (!m.hasMatch())
            return QString();
        try {
            Transaction leitura(g.m_conexao, platform::db::TransactionOptions::readOnlyCommitted());
            Query q(g.m_conexao,
                    QStringLiteral(
                        "select coalesce(A.MON$REMOTE_HOST, A.MON$REMOTE_ADDRESS, A.MON$REMOTE_PROCESS, "
                        "'') from MON$TRANSACTIONS T left join MON$ATTACHMENTS A on "
                        "A.MON$ATTACHMENT_ID = T.MON$ATTACHMENT_ID where T.MON$TRANSACTION_ID = :T"),
                    &leitura);
            q.param(QStringLiteral("T")).setInteger(m.captured(1).toLongLong());
            q.open();
            if (q.eof())
                return QString();
            const QString nome = q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
            return nome.isNull() ? QStringLiteral("") : nome;
        } catch (const DbError &) {
            return QString();
        }
    }

    // The header with its number: retries after a deadlock (1 s apart, three attempts), one more attempt
    // with a fresh number when the series' trigger was in the conflict, and the key-violation message.
    void gravaCabecalho()
    {
        const QString erroVenda = QStringLiteral("Erro na gravação na tabela de venda.");
        int retentativas = 0;
        QString erro;
        bool perdida = false;
        for (;;) {
            if (nova)
                numero = proximaDaSerie();
            try {
                executaCabecalho();
                confereNumeroLivre();
                return;
            } catch (const DbError &e) {
                // The series row is still held by another station after the wait: no retry.
                const QString estacao = estacaoQueTrava(e.message());
                if (!estacao.isNull())
                    throw FalhaEtapa{
                        QStringLiteral("Série em uso por outra estação; tente novamente.") +
                            (estacao.isEmpty() ? QString() : QStringLiteral("\rEstação: ") + estacao),
                        MessageKind::Warning, e.message()};
                if (e.contains(QStringLiteral("DEADLOCK")) && retentativas < 2) {
                    platform::sleepFor(std::chrono::milliseconds(1000));
                    ++retentativas;
                    continue;
                }
                erro = e.message();
                perdida = e.isLostConnection();
                break;
            }
        }
        if (platform::db::errorTextContains(erro, QStringLiteral("deadlock")) &&
            platform::db::errorTextContains(erro, QStringLiteral("GERA_ID_SERIE_MODELO"))) {
            platform::sleepFor(std::chrono::milliseconds(2000));
            numero = proximaDaSerie();
            try {
                executaCabecalho();
            } catch (const DbError &e) {
                throw FalhaEtapa{erroVenda, MessageKind::Error, e.message(), e.isLostConnection()};
            }
            confereNumeroLivre();
            return;
        }
        if (platform::db::errorTextContains(erro,
                                            QStringLiteral("violation of PRIMARY or UNIQUE KEY constraint")))
            throw FalhaEtapa{mensagemNumeroUsado(), MessageKind::Warning, erro};
        throw FalhaEtapa{erroVenda, MessageKind::Error, erro, perdida};
    }

    void gravaTransportador()
    {
        const auto &ctx = g.m_contexto;
        const QString placa = texto(cab, "PLA_VEICULO").trimmed();
        if (ctx.textoTransportadora.isEmpty() && placa.isEmpty())
            return;
        executa(
            prep,
            QStringLiteral("insert into TB_NFV_TRANSPORTADOR (ID_NFVENDA, ID_FORNEC, ANTT, PLA_VEICULO, "
                           "UF_VEICULO) values (:ID, :F, :ANTT, :PLACA, :UF)"),
            [&](Query &q) {
                q.param(QStringLiteral("ID")).setInteger(id);
                inteiroOuNulo(q.param(QStringLiteral("F")),
                              ctx.textoTransportadora.isEmpty() ? 0 : inteiro(cab, "ID_TRANSPORTA"));
                textoOuNulo(q.param(QStringLiteral("ANTT")), texto(cab, "ANTT").trimmed());
                textoOuNulo(q.param(QStringLiteral("PLACA")), placa);
                textoOuNulo(q.param(QStringLiteral("UF")), texto(cab, "UF_VEICULO"));
            },
            QStringLiteral("Erro na gravação da tabela de Vendas (Transportador)."));
    }

    // A recorded invoice: its carrier row and every line with its child rows go; the lines are written
    // again from the datasets.
    void apagaAnteriores()
    {
        executa(
            prep, QStringLiteral("delete from TB_NFV_TRANSPORTADOR where ID_NFVENDA = :ID"),
            [&](Query &q) { q.param(QStringLiteral("ID")).setInteger(id); },
            QStringLiteral("Erro na exclusão da tabela de vínculo com o transportador"),
            MessageKind::Warning);
        for (const char *tabela : kTabelasFilhas)
            executa(
                prep,
                QStringLiteral("delete from %1 where ID_NFVITEM in (select ID_NFVITEM from TB_NFV_ITEM where "
                               "ID_NFVENDA = :ID)")
                    .arg(QString::fromLatin1(tabela)),
                [&](Query &q) { q.param(QStringLiteral("ID")).setInteger(id); },
                QStringLiteral("Erro na exclusão da tabela de Item"), MessageKind::Information);
        executa(
            prep, QStringLiteral("delete from TB_NFV_ITEM where ID_NFVENDA = :ID"),
            [&](Query &q) { q.param(QStringLiteral("ID")).setInteger(id); },
            QStringLiteral("Erro na exclusão da tabela de Item"), MessageKind::Information);
    }

    // Read once per save: the approximate-tax rates of each product (the rate is the tax of 100,00) and the
    // write-off kind of each CFOP.
    std::map<int, std::array<Currency, 4>> taxasIBPT;
    std::map<QString, QString> baixaCFOP;
    int proximoIdItem = 0;

    Currency tributoIBPT(int idIdent, int idNatOpe, int tipo, Currency valorItem)
    {
        auto it = taxasIBPT.find(idIdent);
        if (it == taxasIBPT.end()) {
            std::array<Currency, 4> taxas;
            for (int k = 0; k < 4; ++k)
                taxas[std::size_t(k)] =
                    shared::ValorTributosIBPT(idIdent, idNatOpe, k, Currency(100), &g.m_conexao);
            it = taxasIBPT.emplace(idIdent, taxas).first;
        }
        return valorItem.multiplied(it->second[std::size_t(tipo)]).divided(Currency(100));
    }

    // The line's EST_BX, or the write-off kind of its CFOP when the line has none.
    QString estBxDaLinha()
    {
        const QString estBx = texto(itens, "EST_BX");
        if (!estBx.isEmpty())
            return estBx;
        const QString cfop = texto(itens, "CFOP");
        auto b = baixaCFOP.find(cfop);
        if (b == baixaCFOP.end())
            b = baixaCFOP.emplace(cfop, shared::TipoBaixaEstoqueCFOP(cfop, g.m_conexao)).first;
        return b->second;
    }

    int gravaLinha(int numItem)
    {
        const int idItem = proximoIdItem++;
        const QString estBx = estBxDaLinha();
        const int idIdent = inteiro(itens, "ID_IDENTIFICADOR");
        const int idNatOpe = inteiro(cab, "ID_NATOPE");
        const Currency total = valor(itens, "VLR_TOTAL");

        static const char *const kCopiados[] = {"QTD_ITEM",
                                                "VLR_TOTAL_ORIGINAL",
                                                "VLR_DESC",
                                                "VLR_CUSTO",
                                                "VLR_MEDIO",
                                                "PRC_LISTA",
                                                "RET_PIS_COF_CSLL",
                                                "RET_IRRF",
                                                "PORC_DIFERIMENTO",
                                                "UNI_MEDIDA",
                                                "INCLUIR_FATURA",
                                                "IMP_MANUAL",
                                                "NPED_DAV",
                                                "VALOR_PIS_COFINS_MANUAL",
                                                "CHASSI",
                                                "NUMERO_MOTOR",
                                                "SERIE_VEICULO",
                                                "ANO_MODELO",
                                                "ANO_FABRICACAO",
                                                "COD_MARCA_MODELO",
                                                "POTENCIA_VEICULO",
                                                "CILINDRADA_VEICULO",
                                                "TIPO_PINTURA_VEICULO",
                                                "COD_COR_VEICULO",
                                                "DESC_COR_VEICULO",
                                                "VIN",
                                                "tpVeic",
                                                "espVeic",
                                                "condVeic",
                                                "tpComb",
                                                "tpRest",
                                                "cCorDENTRAN",
                                                "ITEM_DAV",
                                                "CAP_LOTACAO_VEICULO",
                                                "DIST_ENTRE_EIXO",
                                                "CAPACIDADE_TRACAO",
                                                "PESO_LIQ_VEICULO",
                                                "PESO_BRUTO_VEICULO"};
        static const char *const kTextosOuNulo[] = {"CF",          "COD_ENQ", "COD_BASE",  "CFOP",
                                                    "NPED_COMPRA", "FCI",     "REFERENCIA"};
        QStringList colunas{QStringLiteral("ID_NFVITEM"),     QStringLiteral("ID_IDENTIFICADOR"),
                            QStringLiteral("ID_NFVENDA"),     QStringLiteral("NUM_ITEM"),
                            QStringLiteral("TPOP"),           QStringLiteral("VLR_TOTAL"),
                            QStringLiteral("VLR_FRETE"),      QStringLiteral("VLR_SEGURO"),
                            QStringLiteral("VLR_DESPESA"),    QStringLiteral("VLR_UNIT"),
                            QStringLiteral("CSOSN"),          QStringLiteral("VLR_TOTTRIB"),
                            QStringLiteral("VLR_TRIB_FED"),   QStringLiteral("VLR_TRIB_EST"),
                            QStringLiteral("VLR_TRIB_MUN"),   QStringLiteral("VLR_ICM_DESO"),
                            QStringLiteral("ID_MOTIVO_DESO"), QStringLiteral("EST_BX"),
                            QStringLiteral("ID_TAB_PRECO"),   QStringLiteral("QTD_ATACADO"),
                            QStringLiteral("TP_PRC_ATACADO"), QStringLiteral("ID_KIT"),
                            QStringLiteral("ID_TRIBUTACAO"),  QStringLiteral("ITEM_COMPRA")};
        for (const char *c : kCopiados)
            colunas << QString::fromLatin1(c).toUpper();
        for (const char *c : kTextosOuNulo)
            colunas << QString::fromLatin1(c);
        QStringList params;
        for (const auto &c : colunas)
            params << QLatin1Char(':') + c;
        executa(
            prep,
            QStringLiteral("insert into TB_NFV_ITEM (%1) values (%2)")
                .arg(colunas.join(QLatin1Char(',')), params.join(QLatin1Char(','))),
            [&](Query &q) {
                auto p = [&](const char *n) -> Param & { return q.param(QString::fromLatin1(n)); };
                p("ID_NFVITEM").setInteger(idItem);
                p("ID_IDENTIFICADOR").setInteger(idIdent);
                p("ID_NFVENDA").setInteger(id);
                p("NUM_ITEM").setInteger(numItem);
                textoOuNulo(p("TPOP"), texto(itens, "TPOPVEIC"));
                p("VLR_TOTAL").setCurrency(total + valor(itens, "VLR_DESC"));
                for (const char *c : {"VLR_FRETE", "VLR_SEGURO", "VLR_DESPESA"})
                    p(c).setCurrency(centavos(valor(itens, c)));
                p("VLR_UNIT").setCurrency(valor(itens, "VLR_UNIT"));
                if (simples == QLatin1String("S"))
                    textoOuNulo(p("CSOSN"), texto(itens, "CSOSN"));
                else
                    p("CSOSN").setNull();
                const char *trib[] = {"VLR_TOTTRIB", "VLR_TRIB_FED", "VLR_TRIB_EST", "VLR_TRIB_MUN"};
                for (int k = 0; k < 4; ++k)
                    p(trib[k]).setCurrency(tributoIBPT(idIdent, idNatOpe, k, total));
                const Currency deso = valor(itens, "VLR_ICM_DESO");
                if (deso > Currency())
                    p("VLR_ICM_DESO").setCurrency(deso);
                else
                    p("VLR_ICM_DESO").setNull();
                inteiroOuNulo(p("ID_MOTIVO_DESO"), inteiro(itens, "ID_MOTIVO_DESO"), 0);
                if (itens.fieldByName(QStringLiteral("ID_MOTIVO_DESO")).isNull())
                    p("ID_MOTIVO_DESO").setNull();
                p("EST_BX").setString(estBx);
                inteiroOuNulo(p("ID_TAB_PRECO"), inteiro(itens, "ID_TAB_PRECO"));
                if (valor(itens, "QTD_ATACADO_ITEM") > Currency()) {
                    p("QTD_ATACADO").setCurrency(valor(itens, "QTD_ATACADO_ITEM"));
                    p("TP_PRC_ATACADO").setInteger(inteiro(itens, "TP_PRC_ATACADO"));
                } else {
                    p("QTD_ATACADO").setNull();
                    p("TP_PRC_ATACADO").setNull();
                }
                inteiroOuNulo(p("ID_KIT"), inteiro(itens, "ID_KIT"));
                inteiroOuNulo(p("ID_TRIBUTACAO"), inteiro(itens, "ID_TRIBUTACAO"));
                copiaCampo(q, itens, QStringLiteral("ITEM_COMPRA"), QStringLiteral("ITEM_COMPRA"));
                for (const char *c : kCopiados)
                    copiaCampo(q, itens, QString::fromLatin1(c).toUpper(), QString::fromLatin1(c));
                for (const char *c : kTextosOuNulo)
                    textoOuNulo(p(c), texto(itens, c));
            },
            QStringLiteral("Erro na gravação da tabela de itens."));
        return idItem;
    }

    void gravaFilhas(int idItem)
    {
        const auto &e = g.m_dados.estado;
        const bool ehServico = servico(itens);
        if (valor(itens, "ALIQ_ST_DEST") > Currency()) {
            const bool usaDigitado = valor(itens, "VLR_ICMS_ST") <= Currency();
            insereFilha(prep, itens, idItem, "TB_NFV_ITEM_ST",
                        {{"ALIQ_ST_DEST", nullptr},
                         {"ALIQ_ST_ORIG", nullptr},
                         {"MVA", nullptr},
                         {"INFORMA_ST", nullptr},
                         {"POR_BC_ICMS_ST", nullptr},
                         {"VLR_ICMS_SUBSTITUTO", nullptr},
                         {"VLR_ST", "VLR_ICMS_ST"},
                         {"VLR_BC_ICMS_ST", nullptr},
                         {"ICMS_EFETIVO", nullptr}},
                        QStringLiteral("Erro na gravação da tabela de Itens (ST)."), [&](Query &q) {
                            if (usaDigitado) {
                                q.param(QStringLiteral("VLR_ST"))
                                    .setCurrency(centavos(valor(itens, "VLR_ICMS_ST_DG")));
                                q.param(QStringLiteral("VLR_BC_ICMS_ST"))
                                    .setCurrency(valor(itens, "VLR_BC_ICMS_ST_DG"));
                            }
                            const QString ef = texto(itens, "ICMS_EFETIVO");
                            q.param(QStringLiteral("ICMS_EFETIVO"))
                                .setString(ef == QLatin1String("S") ? ef : QStringLiteral("N"));
                        });
        }
        if (!ehServico) {
            const bool zera = simples == QLatin1String("S") && e.FEmitente_CRT == QLatin1String("1") &&
                              texto(itens, "CSOSN") != QLatin1String("900");
            insereFilha(prep, itens, idItem, "TB_NFV_ITEM_ICMS",
                        {{"CST_ICMS", "CST"},
                         {"COD_BENEFICIO", "COD_BENEF"},
                         {"ALIQ_ICMS", "POR_ICMS"},
                         {"POR_BC_ICMS", nullptr},
                         {"VLR_BC_ICMS", nullptr},
                         {"VLR_ICMS", nullptr}},
                        QStringLiteral("Erro na gravação da tabela de Vendas (itens-ICMS)."), [&](Query &q) {
                            if (zera) {
                                q.param(QStringLiteral("ALIQ_ICMS")).setCurrency(Currency());
                                q.param(QStringLiteral("POR_BC_ICMS")).setCurrency(Currency(100));
                                q.param(QStringLiteral("VLR_BC_ICMS")).setCurrency(Currency());
                                q.param(QStringLiteral("VLR_ICMS")).setCurrency(Currency());
                            }
                        });
        }
        for (const char *imposto : {"COFINS", "PIS"}) {
            const QString nome = QString::fromLatin1(imposto);
            const QString cst = texto(itens, ("CST_" + nome).toLatin1().constData());
            if (cst.isEmpty())
                continue;
            const bool zera = e.bZerarPISCOFINS_CST05 && cst == QLatin1String("05");
            const QByteArray aliq = ("ALIQ_" + nome).toLatin1(), por = ("POR_" + nome).toLatin1(),
                             cstc = ("CST_" + nome).toLatin1(), bcp = ("POR_BC_" + nome).toLatin1(),
                             vlr = ("VLR_" + nome).toLatin1(), bc = ("VLR_BC_" + nome).toLatin1();
            insereFilha(prep, itens, idItem, ("TB_NFV_ITEM_" + nome).toLatin1().constData(),
                        {{aliq.constData(), por.constData()},
                         {cstc.constData(), nullptr},
                         {bcp.constData(), nullptr},
                         {vlr.constData(), nullptr},
                         {bc.constData(), nullptr}},
                        nome == QLatin1String("PIS")
                            ? QStringLiteral("Erro na gravação da tabela de Vendas (itens-PIS).")
                            : QStringLiteral("Erro na gravação da tabela de Vendas (itens-Cofins)."),
                        [&](Query &q) {
                            if (zera)
                                for (const QByteArray &c : {bcp, vlr, bc})
                                    q.param(QString::fromLatin1(c)).setCurrency(Currency());
                        });
        }
        if (!texto(itens, "CST_IPI").isEmpty() || valor(itens, "VLR_IPI") > Currency())
            insereFilha(
                prep, itens, idItem, "TB_NFV_ITEM_IPI",
                {{"ALIQ_IPI", "POR_IPI"}, {"CST_IPI", nullptr}, {"VLR_IPI", nullptr}, {"CENQ", nullptr}},
                QStringLiteral("Erro na gravação da tabela de Vendas (itens-IPI)."),
                [&](Query &q) { textoOuNulo(q.param(QStringLiteral("CENQ")), texto(itens, "CENQ")); });
        const bool partilha = texto(itens, "PARTILHA") == QLatin1String("S");
        if (!partilha && (valor(itens, "POR_FCP") > Currency() || valor(itens, "POR_FCP_ST") > Currency() ||
                          valor(itens, "POR_FCP_ST_RET") > Currency()))
            insereFilha(
                prep, itens, idItem, "TB_NFV_ITEM_FCP",
                {{"VLR_BC_FCP", nullptr},
                 {"POR_FCP", nullptr},
                 {"VLR_FCP", nullptr},
                 {"VLR_BC_FCP_ST", nullptr},
                 {"POR_FCP_ST", nullptr},
                 {"VLR_FCP_ST", nullptr},
                 {"VLR_BC_FCP_ST_RET", nullptr},
                 {"POR_FCP_ST_RET", nullptr},
                 {"VLR_FCP_ST_RET", nullptr}},
                QStringLiteral("Erro na gravação da tabela de Vendas (itens-FCP)."), [&](Query &q) {
                    q.param(QStringLiteral("VLR_FCP")).setCurrency(centavos(valor(itens, "VLR_FCP")));
                    q.param(QStringLiteral("VLR_FCP_ST")).setCurrency(centavos(valor(itens, "VLR_FCP_ST")));
                    if (valor(itens, "VLR_BC_FCP_ST") <= Currency())
                        q.param(QStringLiteral("POR_FCP_ST")).setCurrency(Currency());
                });
        if (texto(itens, "CST").mid(1, 2) == QLatin1String("15")) {
            // The ad rem rate of the fuel's retained ICMS comes from the product's fuel data.
            const std::optional<Currency> adRem = le(
                QStringLiteral("select ADREMRET from TB_EST_PRODUTO_COMBUSTIVEL where ID_IDENTIFICADOR = :ID"),
                inteiro(itens, "ID_IDENTIFICADOR"));
            executa(
                prep,
                QStringLiteral("insert into TB_NFV_ITEM_COMBUSTIVEL (ID_NFVITEM, AD_REM_ICMS_RETEM, "
                               "VLR_ICMS_MONO_RETEM) values (:ID_NFVITEM, :AD_REM, :MONO)"),
                [&](Query &q) {
                    q.param(QStringLiteral("ID_NFVITEM")).setInteger(idItem);
                    if (adRem)
                        q.param(QStringLiteral("AD_REM")).setCurrency(*adRem);
                    copiaCampo(q, itens, QStringLiteral("MONO"), QStringLiteral("VLR_ICMS_MONO_RETEN"));
                },
                QStringLiteral("Erro na gravação da tabela de Vendas (itens-combustível)."));
        }
        if (ehServico)
            insereFilha(prep, itens, idItem, "TB_NFV_ITEM_ISS",
                        {{"ALIQ_ISS", "ISS"},
                         {"RET_INSS", nullptr},
                         {"RET_CSLL", nullptr},
                         {"RET_IRRF", nullptr},
                         {"VLR_ISS", nullptr},
                         {"VLR_BC_ISS", nullptr}},
                        QStringLiteral("Erro na gravação da tabela de Vendas (itens-ISS)."));
        gravaComissao(idItem);
        if (!texto(itens, "OBSERVACAO").isEmpty())
            insereFilha(prep, itens, idItem, "TB_NFV_ITEM_OBSERV", {{"OBSERVACAO", nullptr}},
                        QStringLiteral("Erro na gravação da observações do item."), [&](Query &q) {
                            q.param(QStringLiteral("OBSERVACAO")).setTextBlob(texto(itens, "OBSERVACAO"));
                        });
        if (!texto(itens, "NDRAW").trimmed().isEmpty() || !texto(itens, "NRE").trimmed().isEmpty() ||
            !texto(itens, "CHNFE").trimmed().isEmpty() || valor(itens, "QEXPORT") != Currency())
            insereFilha(prep, itens, idItem, "TB_NFV_ITEM_EXPORTACAO",
                        {{"NDRAW", nullptr},
                         {"NRE", nullptr},
                         {"CHNFE", nullptr},
                         {"QEXPORT", nullptr},
                         {"QTD_TRIBUTAVEL", nullptr},
                         {"VLR_UNIT_TRIBUTAVEL", nullptr}},
                        QStringLiteral("Erro na gravação da tabela de itens de exportação."));
        if (!itens.fieldByName(QStringLiteral("ARMA_TIPO")).isNull() && inteiro(itens, "ARMA_TIPO") != -1)
            insereFilha(prep, itens, idItem, "TB_NFV_ITEM_ARMA",
                        {{"TIPO", "ARMA_TIPO"},
                         {"NUMERO_SERIE", "ARMA_NUMERO_SERIE"},
                         {"NUMERO_SERIE_CANO", "ARMA_NUMERO_SERIE_CANO"},
                         {"DESCRICAO", "ARMA_DESCRICAO"}},
                        QStringLiteral("Erro na gravação da tabela de Armas."));
        // the purchase line returned ("C": the returned document is a purchase)
        if (inteiro(itens, "ID_ITEM_DEVOLUCAO") > 0)
            executa(
                prep,
                QStringLiteral("insert into TB_NFV_ITEM_DEVOLUCAO (ID_NFVITEM, ID_ITEM, TIPO_DOCTO, QTD_ITEM) "
                               "values (:ID_NFVITEM, :ID_ITEM, 'C', :QTD_ITEM)"),
                [&](Query &q) {
                    q.param(QStringLiteral("ID_NFVITEM")).setInteger(idItem);
                    copiaCampo(q, itens, QStringLiteral("ID_ITEM"), QStringLiteral("ID_ITEM_DEVOLUCAO"));
                    copiaCampo(q, itens, QStringLiteral("QTD_ITEM"), QStringLiteral("QTD_ITEM"));
                },
                QStringLiteral("Erro na gravação da tabela de Devolução."));
        else if (inteiro(itens, "ID_ITEM_NFC") > 0)
            insereFilha(prep, itens, idItem, "TB_NFV_ITEM_NFCOMPRA",
                        {{"ID_ITEM", "ID_ITEM_NFC"}, {"QTD_ITEM", nullptr}},
                        QStringLiteral("Erro na gravação da tabela de Itens Importados da Compra."));
        // The interstate sharing (DIFAL): a failure fails the save, so no NF-e goes without its ICMSUFDest.
        if (!ehServico && partilha)
            insereFilha(prep, itens, idItem, "TB_NFV_ITEM_ICMS_PARTILHA",
                        {{"VLR_BC_ICMS_DEST", nullptr},
                         {"POR_FCP", "POR_FCP_UF_DEST"},
                         {"ALIQ_ICMS_DEST", nullptr},
                         {"ALIQ_INTEREST", nullptr},
                         {"POR_PARTILHA", nullptr},
                         {"VLR_FCP", "VLR_FCP_UF_DEST"},
                         {"VLR_ICMS_DEST", nullptr},
                         {"VLR_ICMS_REMET", nullptr},
                         {"VLR_BC_FCP_UF_DEST", nullptr}},
                        QStringLiteral("Erro na gravação da tabela de partilha."));
    }

    // The first column of a one-key query on the save's transaction (none: no row or null).
    std::optional<Currency> le(const QString &sql, int chave, const std::function<void(Query &)> &liga = {})
    {
        Query &q = prep.obtem(sql);
        q.close();
        q.param(QStringLiteral("ID")).setInteger(chave);
        if (liga)
            liga(q);
        q.open();
        if (q.eof() || q.field(0).isNull())
            return std::nullopt;
        return q.field(0).asCurrency();
    }

    // The seller's commission on the line: the product group's rate, or, when the group has none, the
    // seller's rate for the kind of sale (1 cash, 2 instalments, 3 card), applied to the nature's base.
    // Nothing for the payment form 1; a group rate of 0 or less pays none.
    void gravaComissao(int idItem)
    {
        const int forma = inteiro(cab, "ID_FMAPGTO");
        if (forma == 1)
            return;
        const int tipo = forma == 4 ? 3 : g.m_contexto.nParcelasPlano != 0 ? 2 : 1;
        Query &grupo = prep.obtem(QStringLiteral(
            "select E.POR_COMISSAO from TB_ESTOQUE E join TB_EST_IDENTIFICADOR I on I.ID_ESTOQUE = "
            "E.ID_ESTOQUE where I.ID_IDENTIFICADOR = :ID and E.STATUS = 'A'"));
        grupo.close();
        grupo.param(QStringLiteral("ID")).setInteger(inteiro(itens, "ID_IDENTIFICADOR"));
        grupo.open();
        if (grupo.eof())
            return;
        const bool semTaxaGrupo = grupo.field(0).isNull();
        Currency taxa = semTaxaGrupo ? Currency() : grupo.field(0).asCurrency();
        if (!semTaxaGrupo && taxa <= Currency())
            return;
        const int vendedor = inteiro(cab, "ID_VENDEDOR");
        if (taxa == Currency() && vendedor > 0 && inteiro(cab, "ID_NATOPE") > 0)
            taxa = le(QStringLiteral("select POR_COMISSAO from TB_FUNC_COMISSAO where ID_FUNCIONARIO = :ID and "
                                     "ID_COMISSAO = :K"),
                      vendedor, [&](Query &q) { q.param(QStringLiteral("K")).setInteger(tipo); })
                       .value_or(Currency());
        if (taxa == Currency()) {
            if (valor(itens, "POR_COMISSAO") != Currency()) {
                itens.edit();
                itens.fieldByName(QStringLiteral("POR_COMISSAO")).setAsCurrency(Currency());
                itens.post();
            }
            return;
        }
        if (!baseComissao)
            baseComissao = le(QStringLiteral("select BASE_COMISSAO from TB_NAT_OPERACAO where ID_NATOPE = :ID"),
                              inteiro(cab, "ID_NATOPE"))
                               .value_or(Currency());
        const Currency comissao = *baseComissao * taxa / Currency(100);
        if (comissao <= Currency())
            return;
        executa(
            prep,
            QStringLiteral(
                "insert into TB_NFV_ITEM_COMISSAO (ID_NFVITEM, POR_COMISSAO) values (:ID_NFVITEM, :POR_COMISSAO)"),
            [&](Query &q) {
                q.param(QStringLiteral("ID_NFVITEM")).setInteger(idItem);
                q.param(QStringLiteral("POR_COMISSAO")).setCurrency(comissao);
            },
            QStringLiteral("Erro na gravação da tabela de Vendas (itens-comissão)."));
    }
    std::optional<Currency> baseComissao;

    // The line's serials and lots (by its NUM_ITEM in the form).
    void gravaSeriaisELotes(int numItemForm, int idItem)
    {
        auto &seriais = g.m_dados.CDSNFV_SERIAL;
        for (int i = 0; seriais.active() && i < seriais.recordCount(); ++i) {
            seriais.setRecNo(i + 1);
            if (inteiro(seriais, "NUM_ITEM") != numItemForm)
                continue;
            executa(
                prep, QStringLiteral("insert into TB_NFV_SERIAL (ID_SERIAL, ID_NFVITEM) values (:S, :I)"),
                [&](Query &q) {
                    q.param(QStringLiteral("S")).setInteger(inteiro(seriais, "ID_SERIAL"));
                    q.param(QStringLiteral("I")).setInteger(idItem);
                },
                QStringLiteral("Erro na gravação da tabela de vendas de seriais."));
        }
        auto &lotes = g.m_dados.cdsLoteNFVenda;
        for (int i = 0; lotes.active() && i < lotes.recordCount(); ++i) {
            lotes.setRecNo(i + 1);
            if (inteiro(lotes, "NUM_ITEM") != numItemForm || valor(lotes, "QTIDADE") <= Currency())
                continue;
            executa(
                prep,
                QStringLiteral(
                    "insert into TB_NFV_LOTE (ID_NFVITEM, ID_LOTE, DT_BAIXA, QTIDADE) values (:I, :L, "
                    ":D, :Q)"),
                [&](Query &q) {
                    q.param(QStringLiteral("I")).setInteger(idItem);
                    q.param(QStringLiteral("D"))
                        .setDate(cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate());
                    q.param(QStringLiteral("L")).setInteger(inteiro(lotes, "ID_LOTE"));
                    q.param(QStringLiteral("Q")).setCurrency(valor(lotes, "QTIDADE"));
                },
                QStringLiteral("Erro na gravação da tabela de Lote."));
        }
    }

    void gravaItens()
    {
        // Every line the form holds, the deleted ones too (they are gone with the old rows).
        itens.checkBrowseMode();
        itens.setFiltered(false);
        std::vector<int> linhas;
        for (int i = 0; i < itens.recordCount(); ++i) {
            itens.setRecNo(i + 1);
            if (inteiro(itens, "ID_IDENTIFICADOR") > 0 &&
                texto(itens, "STATUSGRAVACAO") != QLatin1String("D"))
                linhas.push_back(i + 1);
        }
        const int total = int(linhas.size());
        // One generator call reserves the keys of every line.
        if (total > 0)
            proximoIdItem =
                shared::GeraNovoCodigo(g.m_conexao, QStringLiteral("GEN_TB_NFV_ITEM_ID"), total) - total + 1;
        int n = 0;
        for (int recNo : linhas) {
            itens.setRecNo(recNo);
            ++n;
            etapa(TEtapaGravacaoNFVenda::Item, n, total, TextoGravandoItem(n, total));
            const int idItem = gravaLinha(n);
            const int numItemForm = inteiro(itens, "NUM_ITEM");
            const bool baixa = estBxDaLinha() == QLatin1String("S");
            gravaComposicao(numItemForm, idItem, baixa);
            gravaFilhas(idItem);
            gravaSeriaisELotes(numItemForm, idItem);
            if (baixa && texto(itens, "CONTROLA_LOCAIS") == QLatin1String("S") && locais)
                backoffice::GravaLocaisDoDocumento(*locais, numItemForm, idItem);
            novosIds.push_back({recNo, idItem});
        }
        // The lines removed from a recorded invoice lose their links to what they produced.
        for (int i = 0; !nova && i < itens.recordCount(); ++i) {
            itens.setRecNo(i + 1);
            if (texto(itens, "STATUSGRAVACAO") != QLatin1String("D") || inteiro(itens, "ID_NFVITEM") <= 0)
                continue;
            items::TDMComposicao(g.m_conexao).ExcluirComposicao(t, inteiro(itens, "ID_NFVITEM"));
            for (const char *tabela : kVinculosDaLinha)
                executa(
                    prep,
                    QStringLiteral("delete from %1 where ID_NFVITEM = :A").arg(QString::fromLatin1(tabela)),
                    [&](Query &q) { q.param(QStringLiteral("A")).setInteger(inteiro(itens, "ID_NFVITEM")); },
                    QStringLiteral("Erro na exclusão da tabela de Item"));
        }
    }
    std::vector<std::pair<int, int>> novosIds;

    // The stock-location entries posted by this save: a copy of the window's, on the save's transaction.
    std::unique_ptr<backoffice::TProdutoLocais> locais;

    void preparaLocais()
    {
        const backoffice::TProdutoLocais *janela = g.m_contexto.prodLocaisDoc;
        if (!janela)
            return;
        locais = std::make_unique<backoffice::TProdutoLocais>(&g.m_conexao, &t);
        locais->idFuncionario = janela->idFuncionario;
        locais->docVinculado = {id, QStringLiteral("TB_NFV_ITEM_LOCAIS"), QStringLiteral("ID_NFVITEM")};
        for (const auto &e : janela->produtoLocais)
            locais->produtoLocais.push_back(std::make_shared<backoffice::TProdutoLocal>(*e));
    }

    // After the walk: the entries removed from the invoice give their quantities back.
    void gravaLocaisRemovidos()
    {
        if (locais)
            backoffice::GravaLocaisDoDocumento(*locais, 0, 0);
    }

    // A line that moves stock records what it produces (the compositions confirmed in the window); a
    // recorded line's production follows it to its new key.
    void gravaComposicao(int numItemForm, int idItem, bool baixa)
    {
        const int idAnterior = inteiro(itens, "ID_NFVITEM");
        if (!nova && idAnterior > 0 && idAnterior != idItem) {
            executa(
                prep, QStringLiteral("update TB_NFV_ITEM_PRODUCAO set ID_NFVITEM = :N where ID_NFVITEM = :A"),
                [&](Query &q) {
                    q.param(QStringLiteral("N")).setInteger(idItem);
                    q.param(QStringLiteral("A")).setInteger(idAnterior);
                },
                QStringLiteral("Erro na gravação da tabela de vínculo da composição."));
            executa(
                prep,
                QStringLiteral(
                    "update TB_NFVENDA_ITEM_MODIFICADO set ID_NFV_ITEM = :N where ID_NFV_ITEM = :A"),
                [&](Query &q) {
                    q.param(QStringLiteral("N")).setInteger(idItem);
                    q.param(QStringLiteral("A")).setInteger(idAnterior);
                },
                QStringLiteral("Erro na gravação da tabela de itens de composição modificados."));
            // The documents the line came from stay linked to it.
            for (const char *tabela : kVinculosDaLinha)
                executa(
                    prep,
                    QStringLiteral("update %1 set ID_NFVITEM = :N where ID_NFVITEM = :A")
                        .arg(QString::fromLatin1(tabela)),
                    [&](Query &q) {
                        q.param(QStringLiteral("N")).setInteger(idItem);
                        q.param(QStringLiteral("A")).setInteger(idAnterior);
                    },
                    QStringLiteral("Erro na gravação da tabela de vínculo dos documentos importados."));
        }
        if (baixa && g.m_contexto.composicao)
            g.m_contexto.composicao->GravaComposicao(
                t, inteiro(itens, "ID_IDENTIFICADOR"), numItemForm, idItem,
                QDateTime(cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate(),
                          cab.fieldByName(QStringLiteral("HR_SAIDA")).asDateTime().time()));
    }

    // After the lines: the last sale of each product (only moves forward), the status of the serials sold,
    // the balances of the lots taken and of the lots removed from the invoice.
    void gravaEstoqueDasLinhas()
    {
        const QDate emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
        QString cfopUltima;
        for (int i = 0; i < itens.recordCount(); ++i) {
            itens.setRecNo(i + 1);
            if (texto(itens, "STATUSGRAVACAO") == QLatin1String("D") || inteiro(itens, "ID_ESTOQUE") <= 0)
                continue;
            cfopUltima = texto(itens, "CFOP");
            executa(
                prep,
                QStringLiteral("update TB_ESTOQUE set ULT_VENDA = :D where ID_ESTOQUE = :E and (ULT_VENDA is "
                               "null or ULT_VENDA < :D)"),
                [&](Query &q) {
                    q.param(QStringLiteral("D")).setDate(emissao);
                    q.param(QStringLiteral("E")).setInteger(inteiro(itens, "ID_ESTOQUE"));
                },
                QStringLiteral("Erro na gravação de estoque."));
        }
        auto baixa = baixaCFOP.find(cfopUltima);
        if (baixa == baixaCFOP.end())
            baixa =
                baixaCFOP.emplace(cfopUltima, shared::TipoBaixaEstoqueCFOP(cfopUltima, g.m_conexao)).first;
        const bool baixaEstoque = baixa->second == QLatin1String("S");
        const QString cfopNatureza = g.m_dados.estado.EditCFOP;
        const QString statusSerial =
            !baixaEstoque && cfopNatureza != QLatin1String("5929") && cfopNatureza != QLatin1String("6929")
                ? QStringLiteral("N")
                : QStringLiteral("V");
        auto &seriais = g.m_dados.CDSNFV_SERIAL;
        for (int i = 0; seriais.active() && i < seriais.recordCount(); ++i) {
            seriais.setRecNo(i + 1);
            executa(
                prep, QStringLiteral("update TB_EST_SERIAL set STATUS = :S where ID_SERIAL = :I"),
                [&](Query &q) {
                    q.param(QStringLiteral("S")).setString(statusSerial);
                    q.param(QStringLiteral("I")).setInteger(inteiro(seriais, "ID_SERIAL"));
                },
                QStringLiteral("Erro ao atualizar o serial no estoque."), MessageKind::Information);
        }
        auto lote = [&](const char *sql, int idLote, Currency qtd) {
            executa(
                prep, QString::fromLatin1(sql),
                [&](Query &q) {
                    q.param(QStringLiteral("Q")).setCurrency(qtd);
                    q.param(QStringLiteral("L")).setInteger(idLote);
                },
                QStringLiteral("Erro ao atualizar o lote no estoque."), MessageKind::Information);
        };
        auto &lotes = g.m_dados.cdsLoteNFVenda;
        for (int i = 0; baixaEstoque && lotes.active() && i < lotes.recordCount(); ++i) {
            lotes.setRecNo(i + 1);
            if (valor(lotes, "QTD_ATUALIZAR") != Currency())
                lote("update TB_LOTE set QTD_ATUAL = QTD_ATUAL - :Q where ID_LOTE = :L",
                     inteiro(lotes, "ID_LOTE"), valor(lotes, "QTD_ATUALIZAR"));
        }
        auto &removidos = g.m_dados.cdsLoteExclusao;
        for (int i = 0; removidos.active() && i < removidos.recordCount(); ++i) {
            removidos.setRecNo(i + 1);
            if (valor(removidos, "QTD_ATUALIZAR") != Currency())
                lote("update TB_LOTE set QTD_ATUAL = QTD_ATUAL + :Q where ID_LOTE = :L",
                     inteiro(removidos, "ID_LOTE"), valor(removidos, "QTD_ATUALIZAR"));
        }
    }

    // The stock of a printed-form series moves with the save (model 55 moves it at authorisation); a
    // recorded invoice first gives back what its old lines took.
    bool movimentaEstoque() const { return modelo != QLatin1String("55"); }

    void estornaEstoque()
    {
        try {
            shared::MovimentaEstoqueNFVenda(id, false, true, QStringLiteral("NFVENDA"), &g.m_conexao, &t);
        } catch (const DbError &e) {
            throw FalhaEtapa{QStringLiteral("Erro ao atualizar o estoque."), MessageKind::Error, e.message()};
        }
    }

    void baixaEstoque()
    {
        etapa(TEtapaGravacaoNFVenda::Estoque);
        try {
            shared::MovimentaEstoqueNFVenda(id, true, false, QStringLiteral("NFVENDA"), &g.m_conexao, &t);
        } catch (const DbError &e) {
            throw FalhaEtapa{QStringLiteral("Erro ao atualizar o estoque."), MessageKind::Error, e.message()};
        }
    }

    bool fatura() const
    {
        const auto &e = g.m_dados.estado;
        for (int i = 0; i < itens.recordCount(); ++i)
            if (itens.valueAt(i, itens.fieldByName(QStringLiteral("IMPORTACAO_TIPO")).index()).toString() ==
                    QLatin1String("0") ||
                itens.valueAt(i, itens.fieldByName(QStringLiteral("IMPORTACAO_TIPO")).index()).toString() ==
                    QLatin1String("1"))
                return false;
        return !e.Prefatura || e.Prefatura_Condicional;
    }

    void gravaFinanceiro()
    {
        etapa(TEtapaGravacaoNFVenda::Financeiro);
        GravaFinanceiroNFVenda(g.m_dados, t, g.m_contexto, notaFinanceiro());
    }

    // The services left out of an import of products only, once the documents are linked.
    void gravaServicosImportados()
    {
        GravaServicosImportadosNFVenda(g.m_dados, t, g.m_contexto, notaFinanceiro());
    }

    TNotaFinanceiro notaFinanceiro() const
    {
        TNotaFinanceiro n;
        n.id = id;
        n.numero = numero;
        n.serie = serie;
        n.modelo = modelo;
        n.idCliente = inteiro(cab, "ID_CLIENTE");
        n.idVendedor = inteiro(cab, "ID_VENDEDOR");
        n.idCtaplaOrigem = inteiro(cab, "ID_CTAPLA_ORIGEM");
        n.emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
        n.nova = nova;
        return n;
    }

    // The electronic document's row, once per invoice of an active NF-e series: issued at the exit moment
    // when that comes before the issue day at the server's time, else then; its environment from the
    // parameter "NFE-AMBIENTE" (2 when not a number).
    void gravaNFe()
    {
        etapa(TEtapaGravacaoNFVenda::Documento);
        if (!serieNFeAtiva(g.m_conexao, &t, serie, modelo))
            return;
        QTime horaServidor = QTime::currentTime();
        {
            Query q(g.m_conexao, QStringLiteral("select current_time from RDB$DATABASE"), &t);
            q.open();
            if (!q.eof())
                horaServidor = q.field(0).asTime();
        }
        const QDate emissao = cab.fieldByName(QStringLiteral("DT_EMISSAO")).asDate();
        QDate data = emissao;
        QTime hora = horaServidor;
        const auto &ds = cab.fieldByName(QStringLiteral("DT_SAIDA"));
        const QVariant hs = cab.fieldByName(QStringLiteral("HR_SAIDA")).value();
        if (!ds.isNull() && hs.isValid() && !hs.isNull()) {
            const QTime horaSaida = hs.typeId() == QMetaType::QTime ? hs.toTime() : hs.toDateTime().time();
            if (QDateTime(ds.asDate(), horaSaida) < QDateTime(emissao, horaServidor)) {
                data = ds.asDate();
                hora = horaSaida;
            }
        }
        bool numeroOk = false;
        int ambiente =
            shared::LeParametro(g.m_conexao, QStringLiteral("NFE-AMBIENTE")).trimmed().toInt(&numeroOk);
        if (!numeroOk)
            ambiente = 2;
        executa(
            prep,
            QStringLiteral(
                "insert into TB_NFE (ID_REGISTRO, ID_NFVENDA, EMISSAO, HR_EMISSAO, TIPO, AMBIENTE) "
                "select next value for GEN_TB_NFE_ID, :ID, :E, :H, '1', :A from RDB$DATABASE where "
                "not exists (select 1 from TB_NFE where ID_NFVENDA = :ID)"),
            [&](Query &q) {
                q.param(QStringLiteral("ID")).setInteger(id);
                q.param(QStringLiteral("E")).setDate(data);
                q.param(QStringLiteral("H")).setTime(hora);
                q.param(QStringLiteral("A")).setString(QString::number(ambiente).left(1));
            },
            QStringLiteral("Erro na gravação da tabela de NFe."));
    }

    // The export data (an exit abroad, CFOP 7xxx, with the state and place of shipment): written or
    // replaced; any other invoice keeps no export row.
    void gravaExportacao()
    {
        const QString uf = texto(cab, "UF_EMBARQ").trimmed();
        const QString local = texto(cab, "LOC_EMBARQ").trimmed();
        const QString mensagem = QStringLiteral("Erro na gravação da tabela de Exportação.");
        const auto ligaId = [&](Query &q) { q.param(QStringLiteral("ID")).setInteger(id); };
        if (!g.m_dados.estado.EditCFOP.startsWith(QLatin1Char('7')) || uf.isEmpty() || local.isEmpty()) {
            executa(prep, QStringLiteral("delete from TB_NFVENDA_EXPORTACAO where ID_NFVENDA = :ID"), ligaId,
                    mensagem);
            return;
        }
        executa(
            prep,
            QStringLiteral("update or insert into TB_NFVENDA_EXPORTACAO (ID_NFVENDA, UF_EMBARQ, LOC_EMBARQ, "
                           "LOC_DESPACHO) values (:ID, :UF, :LOCAL, :DESPACHO) matching (ID_NFVENDA)"),
            [&](Query &q) {
                ligaId(q);
                q.param(QStringLiteral("UF")).setString(uf.left(2));
                q.param(QStringLiteral("LOCAL")).setString(local);
                textoOuNulo(q.param(QStringLiteral("DESPACHO")), texto(cab, "LOC_DESPACHO").trimmed());
            },
            mensagem);
    }

    // An active fiscal printer keeps the DAVs, pre-sale cards and service orders as they are (the
    // printer's own documents settle them); read once per save.
    std::optional<bool> impressoraFiscal;
    bool impressoraFiscalAtiva()
    {
        if (!impressoraFiscal) {
            Query q(g.m_conexao, QStringLiteral("select first 1 1 from TB_IFS where ATIVO = 'S'"), &t);
            q.open();
            impressoraFiscal = !q.eof();
        }
        return *impressoraFiscal;
    }

    // The status a service order takes when its items are invoiced: 12 with IMPORTADO "P" while its
    // services still go on service invoices, else 9 ("T" when it had been partly invoiced before).
    std::pair<int, QString> situacaoOS(int idItemOS)
    {
        const auto &e = g.m_dados.estado;
        if (!g.m_contexto.emiteNFSe || e.sItensImportados == QLatin1String("T"))
            return {9, QString()};
        Query q(g.m_conexao,
                QStringLiteral("select first 1 OS.ID_OS, OS.IMPORTADO from TB_OS OS join TB_OS_ITEM I on "
                               "I.ID_OS = OS.ID_OS where I.ID_ITEMOS = :I"),
                &t);
        q.param(QStringLiteral("I")).setInteger(idItemOS);
        q.open();
        if (q.eof())
            return {9, QString()};
        const QString importado = q.field(1).asString().trimmed();
        if (!importado.isEmpty() && importado != QLatin1String("P"))
            return {9, QStringLiteral("T")};
        Query s(g.m_conexao,
                QStringLiteral("select first 1 1 from V_OS_ITEM where ID_OS = :OS and P_S = 'S'"), &t);
        s.param(QStringLiteral("OS")).setInteger(q.field(0).asInteger());
        s.open();
        return s.eof() ? std::pair<int, QString>{9, QString()}
                       : std::pair<int, QString>{12, QStringLiteral("P")};
    }

    // The documents whose items the invoice took: each imported line links its coupon, NFC-e/SAT sale, DAV
    // item, pre-sale item, service-order item, kit, rental item or prescription to the invoice and marks
    // the document as invoiced, so it is not imported again; the NF-e the import picker brought in is
    // referenced once. Lines removed from the invoice link nothing.
    void gravaVinculosDocumentos()
    {
        const auto &ctx = g.m_contexto;
        const QString vinculo = QStringLiteral("Erro na gravação da tabela de vínculo (complemento).");
        const auto ligaNota = [&](Query &q, int idNF) {
            q.param(QStringLiteral("ID")).setInteger(id);
            q.param(QStringLiteral("NF")).setInteger(idNF);
        };
        if (ctx.origemImportacao == 6 && ctx.idNFeImportada > 0)
            executa(
                prep,
                QStringLiteral(
                    "update or insert into TB_NFVENDA_VINCULO (ID_NFVENDA, ID_NFVENDA_VINCULO, "
                    "FINALIDADE) values (:ID, :NF, '1') matching (ID_NFVENDA, ID_NFVENDA_VINCULO)"),
                [&](Query &q) { ligaNota(q, ctx.idNFeImportada); }, vinculo);
        std::map<int, int> idDaLinha(novosIds.begin(), novosIds.end());
        const auto um = [&](const QString &sql, const QString &mensagem, int a, int b) {
            executa(
                prep, sql,
                [&](Query &q) {
                    q.param(QStringLiteral("A")).setInteger(a);
                    if (sql.contains(QLatin1String(":B")))
                        q.param(QStringLiteral("B")).setInteger(b);
                },
                mensagem);
        };
        for (int i = 0; i < itens.recordCount(); ++i) {
            itens.setRecNo(i + 1);
            const QString origem = texto(itens, "IMPORTACAO_TIPO").trimmed();
            const auto linha = idDaLinha.find(i + 1);
            if (origem.isEmpty() || linha == idDaLinha.end())
                continue;
            const int idItem = linha->second;
            const int idImportado = inteiro(itens, "IMPORTACAO_ID");
            switch (origem.toInt()) {
            case 0: // fiscal coupon
                um(QStringLiteral("update or insert into TB_CUPOM_NFVENDA (ID_CUPOM, ID_NFVENDA) values (:A, "
                                  ":B) matching (ID_CUPOM, ID_NFVENDA)"),
                   QStringLiteral("Erro na gravação da tabela de ligação do cupom fiscal com a NF."),
                   idImportado, id);
                break;
            case 1: // NFC-e or SAT sale: referenced by one invoice only
                executa(
                    prep,
                    QStringLiteral(
                        "insert into TB_NFVENDA_VINCULO (ID_NFVENDA, ID_NFVENDA_VINCULO, FINALIDADE) "
                        "select :ID, :NF, '1' from RDB$DATABASE where not exists (select 1 from "
                        "TB_NFVENDA_VINCULO V where V.ID_NFVENDA_VINCULO = :NF)"),
                    [&](Query &q) { ligaNota(q, idImportado); }, vinculo);
                break;
            case 2: // DAV item
                um(QStringLiteral(
                       "update or insert into TB_PED_VENDA_NFVENDA (ID_ITEMPED, ID_NFVITEM) values "
                       "(:A, :B) matching (ID_ITEMPED, ID_NFVITEM)"),
                   QStringLiteral("Erro na gravação da tabela de ligação do DAV com a NF."), idImportado,
                   idItem);
                if (!impressoraFiscalAtiva())
                    um(QStringLiteral(
                           "update TB_PEDIDO_VENDA set ID_STATUS = 9, ENTREGA = 'S' where ID_PEDIDO = "
                           "(select first 1 ID_PEDIDO from TB_PED_VENDA_ITEM where ID_ITEMPED = :A)"),
                       QStringLiteral("Erro na gravação da tabela do DAV."), idImportado, 0);
                break;
            case 3: // pre-sale item
                if (const int idItemPrevenda = inteiro(itens, "ID_DAV_PREVENDA_ITEM"); idItemPrevenda > 0)
                    um(QStringLiteral(
                           "update or insert into TB_PREVENDA_ITEM_IMPORTADO (DOCUMENTO, NUM_DOCTO, "
                           "ID_ITEMPREV) values ('N', :A, :B) matching (DOCUMENTO, NUM_DOCTO, "
                           "ID_ITEMPREV)"),
                       QStringLiteral("Erro na gravação da tabela de ligação da Pré-Venda com a NF."), id,
                       idItemPrevenda);
                if (!impressoraFiscalAtiva() && idImportado > 0)
                    um(QStringLiteral(
                           "update TB_PREVENDA_CARTAO set ID_PREVENDA = null where ID_CARTAO = :A"),
                       QStringLiteral("Erro na gravação da tabela de cartões de Pré-Venda."), idImportado, 0);
                break;
            case 4: { // service-order item
                if (const int idItemOS = inteiro(itens, "ID_ITEMOS"); idItemOS > 0)
                    um(QStringLiteral(
                           "update or insert into TB_OS_NFVENDA (ID_ITEMOS, ID_NFVITEM) values (:A, "
                           ":B) matching (ID_ITEMOS, ID_NFVITEM)"),
                       QStringLiteral("Erro na gravação da tabela de ligação do DAV-OS com a NF."), idItemOS,
                       idItem);
                if (impressoraFiscalAtiva())
                    break;
                const auto [situacao, importado] = situacaoOS(idImportado);
                executa(
                    prep,
                    QStringLiteral(
                        "update TB_OS set ENTREGA = 'S', ID_STATUS = :S, IMPORTADO = coalesce(:IMP, "
                        "IMPORTADO) where ID_OS = (select first 1 ID_OS from TB_OS_ITEM where "
                        "ID_ITEMOS = :A)"),
                    [&](Query &q) {
                        q.param(QStringLiteral("S")).setInteger(situacao);
                        textoOuNulo(q.param(QStringLiteral("IMP")), importado);
                        q.param(QStringLiteral("A")).setInteger(idImportado);
                    },
                    QStringLiteral("Erro na gravação da tabela do DAV-OS."));
                break;
            }
            case 7: // kit
                um(QStringLiteral("update or insert into TB_NFVENDA_KIT (ID_KIT, ID_NFVENDA) values (:A, :B) "
                                  "matching (ID_KIT, ID_NFVENDA)"),
                   QStringLiteral("Erro na gravação da tabela de vínculo (Kit)."),
                   inteiro(itens, "ID_PRINCIPAL_IMP"), id);
                break;
            case 8: // rental item
                um(QStringLiteral("update or insert into TB_LOCACAO_NFVENDA (ID_NFVITEM, ID_LOCA_ITEM_VINC) "
                                  "values (:A, :B) matching (ID_NFVITEM, ID_LOCA_ITEM_VINC)"),
                   QStringLiteral("Erro na gravação da tabela de ligação da Locação com a NF."), idItem,
                   idImportado);
                um(QStringLiteral(
                       "update TB_LOCACAO set IMPORTADO_NFE = 'S' where ID_LOCACAO = (select first 1 "
                       "ID_LOCACAO from V_LOCACAO_ITEM_VINCUL where ID_LOCA_ITEM_VINC = :A)"),
                   QStringLiteral("Erro na gravação do status da Locação."), idImportado, 0);
                break;
            case 11: // optical prescription
                um(QStringLiteral("update TB_OTICARECEITA set ID_SITUACAO = 5, IMPORTADO = 'S', "
                                  "ID_DOC_IMPORTADO = :B where ID_OTICARECEITA = :A"),
                   QStringLiteral("Erro na gravação da tabela TB_OTICARECEITA."),
                   inteiro(itens, "ID_PRINCIPAL_IMP"), id);
                break;
            default:
                break;
            }
        }
    }

    // The invoice it complements: linked once ("2" complement, "3" adjustment; a return's complement "2",
    // any other return "4") unless a live invoice already refers to it, and the information for the tax
    // authority typed with it, one row per invoice.
    void gravaComplemento()
    {
        const auto &ctx = g.m_contexto;
        if (ctx.idNFComplementada <= 0)
            return;
        QString finalidade;
        if (shared::CfopEhDevolucao(g.m_conexao, &t, g.m_dados.estado.EditCFOP.trimmed()))
            finalidade = ctx.complemento ? QStringLiteral("2") : QStringLiteral("4");
        else
            finalidade =
                ctx.finalidadeComplemento == QLatin1String("3") ? QStringLiteral("3") : QStringLiteral("2");
        executa(
            prep,
            QStringLiteral(
                "insert into TB_NFVENDA_VINCULO (ID_NFVENDA, ID_NFVENDA_VINCULO, FINALIDADE) select "
                ":ID, :NF, :F from RDB$DATABASE where not exists (select 1 from TB_NFVENDA_VINCULO V "
                "left join TB_NFVENDA N on N.ID_NFVENDA = V.ID_NFVENDA where V.ID_NFVENDA_VINCULO = "
                ":NF and coalesce(N.STATUS, '') <> 'C')"),
            [&](Query &q) {
                q.param(QStringLiteral("ID")).setInteger(id);
                q.param(QStringLiteral("NF")).setInteger(ctx.idNFComplementada);
                q.param(QStringLiteral("F")).setString(finalidade);
            },
            QStringLiteral("Erro na gravação da tabela de vínculo (complemento)."));
        const QString info = ctx.infAdicFisco.trimmed();
        if (info.isEmpty())
            return;
        executa(
            prep,
            QStringLiteral(
                "update or insert into TB_NFE_INFFISCO (TIPO_DOCTO, ID_DOC, INF_ADIC) values ('S', :ID, "
                ":INF) matching (TIPO_DOCTO, ID_DOC)"),
            [&](Query &q) {
                q.param(QStringLiteral("ID")).setInteger(id);
                q.param(QStringLiteral("INF")).setString(info);
            },
            QString());
    }

    // The purchase invoices whose goods the invoice returns (once per save, after the lines).
    void gravaRetornos()
    {
        auto &r = g.m_dados.cdsRetReferenciar;
        for (int i = 0; r.active() && i < r.recordCount(); ++i) {
            r.setRecNo(i + 1);
            const int nfc = inteiro(r, "ID_NFCOMPRA");
            if (nfc <= 0)
                continue;
            executa(
                prep,
                QStringLiteral(
                    "update or insert into TB_VINCULO_RETORNO (ID_NFVENDA, ID_NFCOMPRA) values (:N, "
                    ":C) matching (ID_NFVENDA, ID_NFCOMPRA)"),
                [&](Query &q) {
                    q.param(QStringLiteral("N")).setInteger(id);
                    q.param(QStringLiteral("C")).setInteger(nfc);
                },
                QStringLiteral("Erro na gravação da tabela de Vendas (Vínculo Retorno)."));
        }
    }

    // A recorded invoice keeps its register row; its key is stored again after the commit only when it
    // matched the row's content before this save changed it.
    void leRegistroPAF()
    {
        Query q(g.m_conexao, QStringLiteral("select first 1 ID from TB_A2_PAF where ID_NFVENDA = :N"), &t);
        q.param(QStringLiteral("N")).setInteger(id);
        q.open();
        if (!q.eof() &&
            shared::TrataChavePAFNaTransacao(g.m_conexao, t, tipoRegistroPAF(modelo, g.m_conexao, &t),
                                             int(q.field(0).asInteger()), 1))
            idRegistroPAF = int(q.field(0).asInteger());
    }

    // The fiscal register's row of a new invoice; its integrity key is written after the commit.
    int idRegistroPAF = 0;
    void gravaRegistroPAF()
    {
        if (!nova)
            return;
        idRegistroPAF = shared::GeraNovoCodigo(g.m_conexao, QStringLiteral("GEN_TB_A2_PAF_ID"), 1);
        executa(
            prep, QStringLiteral("insert into TB_A2_PAF (ID, ID_NFVENDA) values (:ID, :N)"),
            [&](Query &q) {
                q.param(QStringLiteral("ID")).setInteger(idRegistroPAF);
                q.param(QStringLiteral("N")).setInteger(id);
            },
            QStringLiteral("Erro na gravação do registro fiscal da nota."));
    }

    // The invoice's triggers run on an update of its own row, before the commit.
    // The references typed by hand, each under its key (a new one takes the next of its generator, given
    // back to the list after the commit); the state is stored as its numeric code; those marked "D" deleted.
    void gravaVinculosManuais()
    {
        auto &ref = g.m_dados.CDSNFVENDA_VINCULO_MANUAL;
        if (!ref.active())
            return;
        ref.checkBrowseMode();
        for (int i = 0; i < ref.recordCount(); ++i) {
            ref.setRecNo(i + 1);
            int chave = inteiro(ref, "ID_NFVVINCMAN");
            // a reference removed in the picker: the stored row goes, a new one was never written
            if (texto(ref, "STATUSGRAVACAO") == QLatin1String("D")) {
                if (chave > 0)
                    executa(
                        prep,
                        QStringLiteral("delete from TB_NFVENDA_VINCULO_MANUAL where ID_NFVVINCMAN = :ID "
                                       "and ID_NFVENDA = :N"),
                        [&](Query &q) {
                            q.param(QStringLiteral("ID")).setInteger(chave);
                            q.param(QStringLiteral("N")).setInteger(id);
                        },
                        QString());
                continue;
            }
            if (chave <= 0) {
                chave = shared::GeraNovoCodigo(g.m_conexao, QStringLiteral("GEN_TB_NFVENDA_VINC_MANUAL_ID"), 1);
                novasReferencias.push_back({i + 1, chave});
            }
            QString codigoUF;
            const QString sigla = texto(ref, "UF").trimmed();
            if (!sigla.isEmpty()) {
                Query &q = prep.obtem(QStringLiteral(
                    "select first 1 ID_CIDADE from TB_CIDADE_SIS where SIGLA_UF = :UF order by ID_CIDADE"));
                q.close();
                q.param(QStringLiteral("UF")).setString(sigla);
                q.open();
                if (!q.eof() && !q.field(0).isNull())
                    codigoUF = q.field(0).asString().trimmed().left(2);
            }
            executa(
                prep,
                QStringLiteral("update or insert into TB_NFVENDA_VINCULO_MANUAL (ID_NFVVINCMAN, ID_NFVENDA, CHAVE, "
                               "DT_EMISSAO, MODELO, SERIE, NUMERO, FINALIDADE, CNPJ, UF) values (:ID, :N, :CHAVE, "
                               ":DT_EMISSAO, :MODELO, :SERIE, :NUMERO, :FINALIDADE, :CNPJ, :UF) matching "
                               "(ID_NFVVINCMAN)"),
                [&](Query &q) {
                    q.param(QStringLiteral("ID")).setInteger(chave);
                    q.param(QStringLiteral("N")).setInteger(id);
                    for (const char *campo : {"CHAVE", "MODELO", "SERIE", "NUMERO", "FINALIDADE", "CNPJ"})
                        copiaCampo(q, ref, QString::fromLatin1(campo), QString::fromLatin1(campo));
                    const QDate emissao = campos::data(ref, "DT_EMISSAO");
                    if (emissao.isValid())
                        q.param(QStringLiteral("DT_EMISSAO")).setDate(emissao);
                    else
                        q.param(QStringLiteral("DT_EMISSAO")).setNull();
                    textoOuNulo(q.param(QStringLiteral("UF")), codigoUF);
                },
                QString()); // no message of its own: the save's failure says it
        }
    }
    std::vector<std::pair<int, int>> novasReferencias;

    void disparaGatilhos()
    {
        executa(
            prep, QStringLiteral("update TB_NFVENDA set ID_NFVENDA = ID_NFVENDA where ID_NFVENDA = :ID"),
            [&](Query &q) { q.param(QStringLiteral("ID")).setInteger(id); }, QString());
    }
};

TGravacaoNFVenda::TGravacaoNFVenda(TDadosNFVenda &dados, Connection &conexao,
                                   const TContextoGravacaoNFVenda &contexto,
                                   IObservadorGravacaoNFVenda *observador)
    : m_dados(dados), m_conexao(conexao), m_contexto(contexto), m_observador(observador)
{
}

bool TGravacaoNFVenda::Grava()
{
    auto &cab = m_dados.CDSNFVENDA;
    auto &itens = m_dados.cdsNFV_Item;
    cab.checkBrowseMode();
    itens.checkBrowseMode();
    m_ultimoErro.clear();

    // What the header holds before the save: a failed save puts it back.
    const QVariant idAntes = cab.fieldByName(QStringLiteral("ID_NFVENDA")).value();
    const QVariant numeroAntes = cab.fieldByName(QStringLiteral("NF_NUMERO")).value();
    const QVariant serieAntes = cab.fieldByName(QStringLiteral("NF_SERIE")).value();
    const QVariant modeloAntes = cab.fieldByName(QStringLiteral("NF_MODELO")).value();
    const QVariant ieAntes = cab.fieldByName(QStringLiteral("IND_IE_DEST")).value();
    const QVariant desonAntes = cab.fieldByName(QStringLiteral("SUBTRAI_ICMS_DESON")).value();

    // The compositions as confirmed in the window: a failed save puts them back.
    std::optional<std::pair<std::vector<items::TProduzir>, std::vector<items::TItemModificado>>>
        composicaoAntes;
    if (m_contexto.composicao)
        composicaoAntes.emplace(m_contexto.composicao->cdsProduzir, m_contexto.composicao->cdsItemModificado);

    // A connection lost since the last statement is opened again before the save starts.
    if (!m_conexao.isConnected() || !m_conexao.ping())
        m_conexao.reconnect();

    const TDevolucaoFornecedor devolucao = PerguntaDevolucaoFornecedor(m_dados, m_conexao, m_contexto);

    QString mensagem;
    MessageKind tipo = MessageKind::Error;
    bool ok = false;
    int idRegistroPAF = 0;
    bool conexaoPerdida = false;
    const bool novaNota = m_dados.estado.Tag == 0;
    // Nothing is shown while the transaction holds the series row (and the other rows it writes): the
    // postings' messages wait for its end. Every lock wait of the save is bounded.
    shared::TMensagensAdiadas adiadas;
    platform::db::TransactionOptions opcoes = platform::db::TransactionOptions::readWrite();
    opcoes.lockTimeout = std::max(1, m_contexto.esperaTravaSegundos);
    {
        Transaction t(m_conexao, opcoes);
        Impl im{*this, t, cab, itens};
        im.nova = m_dados.estado.Tag == 0;
        im.serie = m_contexto.serie.isEmpty() ? texto(cab, "NF_SERIE") : m_contexto.serie;
        im.modelo = m_contexto.modelo.isEmpty() ? texto(cab, "NF_MODELO") : m_contexto.modelo;
        try {
            im.etapa(TEtapaGravacaoNFVenda::Inicio);
            {
                Query q(m_conexao, QStringLiteral("select first 1 SIMPLES from TB_EMITENTE"), &t);
                q.open();
                im.simples = q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString();
            }
            if (im.nova) {
                im.id = shared::GeraNovoCodigo(m_conexao, QStringLiteral("GEN_TB_NFVENDA_ID"), 1);
            } else {
                im.id = inteiro(cab, "ID_NFVENDA");
                im.numero = inteiro(cab, "NF_NUMERO");
                // What may not change (cancelled, printed, voided, a settled NF-e...) is read again with
                // the row locked: a status given by another station since the window opened is seen.
                const sale::TRecusaAlteracaoNFVenda recusa =
                    sale::ConfereAlteracaoNFVenda(m_conexao, im.id, &t, true);
                if (recusa.recusada)
                    throw FalhaEtapa{recusa.mensagem, recusa.tipo, QString()};
                {
                    Query q(m_conexao, QStringLiteral("select STATUS from TB_NFVENDA where ID_NFVENDA = :ID"),
                            &t);
                    q.param(QStringLiteral("ID")).setInteger(im.id);
                    q.open();
                    im.statusGravado =
                        q.eof() || q.field(0).isNull() ? QString() : q.field(0).asString().trimmed();
                }
                im.leRegistroPAF();
                if (im.movimentaEstoque())
                    im.estornaEstoque();
                im.apagaAnteriores();
            }
            // The computed header values, written back into the header.
            cab.edit();
            cab.fieldByName(QStringLiteral("SUBTRAI_ICMS_DESON"))
                .setAsString(m_dados.estado.FNFe_Substrair_ICMS_Deson == QLatin1String("N") ||
                                     m_dados.estado.Prefatura
                                 ? QStringLiteral("N")
                                 : QStringLiteral("S"));
            cab.fieldByName(QStringLiteral("IND_IE_DEST")).setAsString(im.iedest());
            cab.post();

            im.gravaCabecalho();
            cab.edit();
            cab.fieldByName(QStringLiteral("ID_NFVENDA")).setAsInteger(im.id);
            cab.fieldByName(QStringLiteral("NF_NUMERO")).setAsInteger(im.numero);
            cab.fieldByName(QStringLiteral("NF_SERIE")).setAsString(im.serie);
            cab.fieldByName(QStringLiteral("NF_MODELO")).setAsString(im.modelo);
            cab.post();
            im.etapa(TEtapaGravacaoNFVenda::Cabecalho);

            im.gravaTransportador();
            im.etapa(TEtapaGravacaoNFVenda::Transportador);
            im.preparaLocais();
            im.gravaItens();
            im.gravaEstoqueDasLinhas();
            im.gravaLocaisRemovidos();
            im.gravaRetornos();
            if (im.movimentaEstoque())
                im.baixaEstoque();
            if (im.fatura())
                im.gravaFinanceiro();
            im.etapa(TEtapaGravacaoNFVenda::Cashback);
            GeraCashbackNota(m_dados, t, m_contexto, im.id, m_contexto.formasCashbackAbertura,
                             m_contexto.totaisAbertura, m_contexto.idParcelaAbertura);
            im.gravaNFe();
            im.gravaExportacao();
            im.gravaVinculosDocumentos();
            im.gravaServicosImportados();
            im.gravaComplemento();
            // The payables of the purchases returned, cancelled with the invoice (an invoice without
            // payables has nothing to cancel).
            for (const int compra : devolucao.comprasEstornadas)
                shared::EstornaFinanceiroNFCompra(m_conexao, compra, &t);
            im.gravaRegistroPAF();
            im.gravaVinculosManuais();
            im.disparaGatilhos();
            // The average cost of what the lines produced, with the invoice (a failure fails the save).
            if (m_contexto.composicao)
                m_contexto.composicao->Calcula_Custo_Medio(t);
            im.etapa(TEtapaGravacaoNFVenda::Confirmacao);
            t.commit();
            ok = true;
            if (im.locais && m_contexto.prodLocaisDoc) {
                // The window's entries as posted now.
                for (auto &e : im.locais->produtoLocais)
                    e->qtdMovimentada = e->qtdMovimentar;
                m_contexto.prodLocaisDoc->produtoLocais = std::move(im.locais->produtoLocais);
            }
            m_idNFVenda = im.id;
            m_numero = im.numero;
            idRegistroPAF = im.idRegistroPAF;
            auto &manuais = m_dados.CDSNFVENDA_VINCULO_MANUAL;
            for (const auto &[recNo, chave] : im.novasReferencias) {
                manuais.setRecNo(recNo);
                manuais.edit();
                manuais.fieldByName(QStringLiteral("ID_NFVVINCMAN")).setAsInteger(chave);
                manuais.post();
            }
            for (const auto &[recNo, idItem] : im.novosIds) {
                itens.setRecNo(recNo);
                itens.edit();
                itens.fieldByName(QStringLiteral("ID_NFVITEM")).setAsInteger(idItem);
                itens.fieldByName(QStringLiteral("STATUSGRAVACAO")).setAsString(QStringLiteral("U"));
                itens.post();
            }
        } catch (const FalhaEtapa &f) {
            mensagem = f.mensagem;
            tipo = f.tipo;
            m_ultimoErro = f.erroBanco;
            conexaoPerdida = f.conexaoPerdida;
        } catch (const DbError &e) {
            m_ultimoErro = e.message();
            conexaoPerdida = e.isLostConnection();
        } catch (const std::exception &e) {
            m_ultimoErro = QString::fromUtf8(e.what());
        }
        if (!ok) {
            try {
                if (t.isActive())
                    t.rollback();
            } catch (const DbError &) {
                // A lost connection: the server rolled the work back itself.
            }
        }
    }
    itens.setFiltered(true);
    if (ok) {
        adiadas.Mostra();
        m_dados.estado.Tag = 2;
        if (devolucao.lembraFinanceiro)
            shared::MostraMensagem(
                QStringLiteral("Após o encerramento da devolução, se necessário, confira a "
                               "movimentação financeira (contas a pagar, movimento diário, "
                               "livro caixa)."),
                MessageKind::Information);
        DepoisDaConfirmacao(idRegistroPAF, novaNota);
        return true;
    }

    // The warnings of the undone postings tell why; their notices would tell of what no longer exists.
    adiadas.Mostra(true);
    // Everything as it was before the press.
    if (composicaoAntes) {
        m_contexto.composicao->cdsProduzir = std::move(composicaoAntes->first);
        m_contexto.composicao->cdsItemModificado = std::move(composicaoAntes->second);
    }
    cab.checkBrowseMode();
    cab.edit();
    cab.fieldByName(QStringLiteral("ID_NFVENDA")).setValue(idAntes);
    cab.fieldByName(QStringLiteral("NF_NUMERO")).setValue(numeroAntes);
    cab.fieldByName(QStringLiteral("NF_SERIE")).setValue(serieAntes);
    cab.fieldByName(QStringLiteral("NF_MODELO")).setValue(modeloAntes);
    cab.fieldByName(QStringLiteral("IND_IE_DEST")).setValue(ieAntes);
    cab.fieldByName(QStringLiteral("SUBTRAI_ICMS_DESON")).setValue(desonAntes);
    cab.post();
    // A lost connection: the server rolled the work back; the connection is opened again.
    if (conexaoPerdida || !m_conexao.isConnected() || !m_conexao.ping()) {
        try {
            m_conexao.reconnect();
        } catch (const DbError &) {
        }
    }
    if (!mensagem.isEmpty())
        shared::MostraMensagem(mensagem, tipo);
    if (!m_ultimoErro.isEmpty() && m_conexao.isConnected() &&
        shared::RegistraAuditoria(m_conexao, m_ultimoErro, m_contexto.versaoPrograma, shared::kAuditoriaErro,
                                  qint16(m_contexto.idFuncionario), true))
        shared::MostraMensagem(
            QStringLiteral("Não foi possível gravar os dados.\rUm registro de auditoria foi gravado."),
            MessageKind::Warning);
    else
        shared::MostraMensagem(QStringLiteral("Não foi possível gravar os dados."), MessageKind::Warning);
    return false;
}

void TGravacaoNFVenda::DepoisDaConfirmacao(int idRegistroPAF, bool nova)
{
    const QString serie = texto(m_dados.CDSNFVENDA, "NF_SERIE");
    const QString modelo = texto(m_dados.CDSNFVENDA, "NF_MODELO");
    const TEtapasAposGravacaoNFVenda &etapas = EtapasAposGravacaoNFVenda();
    // The next new invoice proposes what this one used.
    backoffice::sale::LembraValoresNFVenda(m_dados, m_contexto.textoNatOperacao);
    // Nothing here can undo the recorded invoice: a failure is only logged in the audit.
    QString falha;
    try {
        if (idRegistroPAF > 0)
            shared::TrataChavePAF(&m_conexao, tipoRegistroPAF(modelo, m_conexao, nullptr), idRegistroPAF, 2);
        // The card transactions confirmed at the terminal are marked so on the invoice's payments.
        if (etapas.pagamentoPresencial && etapas.pagamentoPresencial(m_dados) && etapas.confirmaTransacoesTEF &&
            etapas.confirmaTransacoesTEF(m_dados) > 0)
            ConfirmaTransacoesPagamento(m_conexao, m_idNFVenda);
        // A new invoice adds a row to the register's group: its count control moves on.
        if (nova)
            shared::ControlaRegistrosPAF(&m_conexao, QStringLiteral("AX"), 1, 2);
        // The billing printouts now, unless the store asks for them once the fiscal document is authorised.
        if (shared::LeParametro(m_conexao, QStringLiteral("DOC_COBRANCA_APOS_AUTORIZACAO")) !=
                QLatin1String("1") &&
            etapas.abreImpressoesVenda)
            etapas.abreImpressoesVenda(m_idNFVenda);
        if (serieNFeAtiva(m_conexao, nullptr, serie, modelo)) {
            // The integrity text the NF-e about to be generated carries in its complementary information.
            AtualizaTextoIntegridadeNFe(m_conexao);
            if (etapas.dialogoNFe)
                etapas.dialogoNFe(m_idNFVenda, m_numero, m_dados.estado.Prefatura);
        } else {
            // The printed form is the invoice: it is not saved again from this window.
            if (m_contexto.desabilitaGravar)
                m_contexto.desabilitaGravar();
            if (etapas.imprimeNotaFiscal)
                etapas.imprimeNotaFiscal(m_numero, serie, modelo, true, false);
        }
        shared::GravaParametro(m_conexao, QStringLiteral("SERIE_EM_USO"), serie, QString());
        shared::GravaParametro(m_conexao, QStringLiteral("MODELO_EM_USO"), modelo, QString());
    } catch (const DbError &e) {
        falha = e.message();
    } catch (const std::exception &e) {
        falha = QString::fromUtf8(e.what());
    }
    if (!falha.isEmpty())
        shared::RegistraAuditoria(m_conexao, falha, m_contexto.versaoPrograma, shared::kAuditoriaErro,
                                  qint16(m_contexto.idFuncionario), true);
}

TResultadoConferencia FinalizaNFVenda(TDadosNFVenda &dados, Connection &conexao,
                                      const TContextoGravacaoNFVenda &contexto,
                                      IObservadorGravacaoNFVenda *observador)
{
    QDate hoje = QDate::currentDate();
    {
        Query q(conexao, QStringLiteral("select current_date from RDB$DATABASE"));
        q.open();
        if (!q.eof())
            hoje = q.field(0).asDate();
    }
    TResultadoConferencia r = ConfereNFVenda(dados, conexao, contexto, hoje);
    if (!r.ok) {
        if (!r.mensagem.isEmpty())
            shared::MostraMensagem(r.mensagem, r.tipo);
        return r;
    }
    TGravacaoNFVenda g(dados, conexao, contexto, observador);
    r.ok = g.Grava();
    return r;
}

} // namespace tavil::backoffice::sale_save
