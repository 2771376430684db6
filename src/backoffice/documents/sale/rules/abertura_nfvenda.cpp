/*
 * Prepares the sale invoice window's datasets and state, either as a blank invoice with defaults
 * or from a recorded one. For a new invoice the parameters are read once into a struct, the
 * offered series are loaded, and the header row is filled from both, so the series must be loaded
 * before the header is started. For a recorded invoice the refusal checks come first, then the
 * header, its side tables and the lines are read, and the header totals are set from the lines.
 * Some proposals come from values remembered for the life of the program, which these functions
 * also update. The remaining queries are small lookups supporting a price decision, card payments
 * and complementary invoices.
 */
#include "backoffice/documents/sale/rules/abertura_nfvenda.h"

#include "backoffice/documents/sale/rules/abertura_nfvenda_apoio.h"
#include "backoffice/documents/sale/rules/linhas_abertura_nfvenda.h"

#include "backoffice/documents/lines/tax_indicator.h"
#include "backoffice/documents/sale/model/alteracao_nfvenda.h"
#include "backoffice/documents/sale/model/dados_nfvenda.h"
#include "backoffice/documents/sale/model/rotinas_nfvenda.h"
#include "backoffice/documents/sale/model/valores_lembrados_nfvenda.h"
#include "platform/dataset/client_dataset.h"
#include "platform/dataset/field.h"
#include "platform/db/connection.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/business/cfop_stock.h"
#include "shared/routines/business/issuer_facts.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/query_binding.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/parameters/document_routines.h"
#include "shared/routines/taxes/tributos_estado.h"

namespace tavil::backoffice::sale_form {

using platform::dataset::ClientDataSet;
using platform::db::Query;
using platform::db::Transaction;

using namespace abertura;

namespace {

// Header columns copied from TB_NFVENDA for a change and for a clone.
const char *const kCabecalhoCopiado[] = {"ENT_SAI",
                                         "NF_SERIE",
                                         "NF_MODELO",
                                         "ID_NATOPE",
                                         "ID_CLIENTE",
                                         "ID_VENDEDOR",
                                         "STATUS",
                                         "TIPO_FRETE",
                                         "PROD_REV",
                                         "NUM_VOLUM",
                                         "ESPECIE",
                                         "MARCA",
                                         "QTD_VOLUM",
                                         "PES_BRUTO",
                                         "PES_LIQUID",
                                         "VLR_TROCO",
                                         "VLR_JUROS_PARCELAMENTO",
                                         "SUBTRAI_ICMS_DESON",
                                         "ID_FORNEC_RETIRADA",
                                         "ID_CLIENTE_ENTREGA",
                                         "IMPOSTOS_AJUSTADOS_GR",
                                         "INF_COMP_FIXA",
                                         "INF_COMP_EDIT",
                                         "IND_PRES",
                                         "IND_INTERMED",
                                         "ID_INTERMED",
                                         "NOTA_EMPENHO_COMPRA",
                                         "PEDIDO_COMPRA",
                                         "CONTRATO_COMPRA",
                                         "ENDERECO_ENTREGA",
                                         "ID_END_CMPL",
                                         "IND_IE_DEST",
                                         "ID_TRANSPORTA",
                                         "PLA_VEICULO",
                                         "UF_VEICULO",
                                         "ANTT",
                                         "ID_CTAPLA_ORIGEM"};

} // namespace

// Reads the settings as text once, so the rest of the opening works from one set of values. Each
// value is trimmed, flags compared with "S" are true only for exactly that letter, and numeric
// settings go through toInt(), which gives 0 for empty or non-numeric text.
TParametrosAbertura LeParametrosAbertura(platform::db::Connection &conexao)
{
    auto le = [&](const char *chave) {
        return shared::LeParametro(conexao, QString::fromLatin1(chave)).trimmed();
    };
    TParametrosAbertura p;
    p.ambiente = le("NFE-AMBIENTE");
    p.emissao = le("NFE-EMISSAO");
    // 0 means no default series is set; IniciaNotaNova tests for a value above 0 before matching
    // it against ID_SERMOD.
    p.serieModeloPadrao = le("NFV_SERIE_MODELO_PADRAO").toInt();
    p.serieEmUso = le("SERIE_EM_USO");
    p.modeloEmUso = le("MODELO_EM_USO");
    p.sTipoCont = le("NFE_TIPO_CONTRIBUINTE_CLI");
    p.msgRecalcularValorItens = le("MSG_RECALCULAR_VALOR_ITENS") == QLatin1String("S");
    // Unlike the "S" flags this one is numeric: "1" turns it on, while "0", an empty value or a
    // letter such as "S" converts to 0 and leaves it off.
    p.bloqueiaDescontoPromocao = le("NFV_BLOQ_DESCONTO_PROMOCAO").toInt() != 0;
    p.descontoCondicional = le("NFV_DESCONTO_CONDICIONAL") == QLatin1String("S");
    p.substrairICMSDeson = le("NFE_SUBTRAIR_ICMS_DESON");
    p.taxaCFeNfVenda = le("TAXA_CFE_NFVENDA");
    p.emitenteCRT = le("EMITENTE_CRT");
    p.rateioICMS = le("NFE-RATEIOICMS");
    p.calculaFCPInterno = le("CALCULA_FCP_INTERNO");
    p.nfeVersao = le("NFE-VERSAO");
    p.campoAtacadoEstoque = le("PRC_ATACADO_GRADE") == QLatin1String("S");
    p.contaIntegracaoVenda = le("CTA_VENDA_MERC").toInt();
    return p;
}

// Looks the rate up by a single integer key built from year and month. A missing row and a null
// rate both give a zero Currency, so a caller cannot tell "not registered" from a registered rate
// of 0.
Currency AliquotaSimplesDoMes(platform::db::Connection &conexao, const QDate &data)
{
    Query q(conexao, QStringLiteral("select ALIQUOTA from TB_ICMS_SIMPLES where MES = :MES"));
    // The key is year * 100 + month, so the day is ignored: any date in March 2024 gives 2024 *
    // 100 + 3 = 202403.
    q.param(QStringLiteral("MES")).setInteger(data.year() * 100 + data.month());
    q.open();
    return q.eof() || q.field(0).isNull() ? Currency() : q.field(0).asCurrency();
}

// Copies the settings into the window state and touches no dataset. IniciaNotaNova calls it after
// NovaNota, so the settings are written over whatever state that call leaves.
void AplicaParametros(const TParametrosAbertura &p, sale::TDadosNFVenda &dados)
{
    auto &e = dados.estado;
    e.sTipoCont = p.sTipoCont;
    // The flag is only raised here, never lowered: with the setting off, the value already in the
    // state stays. AbreNotaGravada raises the same flag for invoices converted from coupons.
    if (p.descontoCondicional)
        e.bDescontoCondicional = true;
    e.FNFe_Substrair_ICMS_Deson = p.substrairICMSDeson;
    e.FTaxa_CFe_NfVenda = p.taxaCFeNfVenda;
    e.FEmitente_CRT = p.emitenteCRT;
    e.FNFe_RateioICMS = p.rateioICMS;
    e.FCalcula_FCP_Interno = p.calculaFCPInterno;
    e.sNFeVersao = p.nfeVersao;
    // This holds a column name, not a value: it selects whether the wholesale field is keyed by
    // the stock record or by the individual identifier.
    e.sCampoAtacadoItens =
        p.campoAtacadoEstoque ? QStringLiteral("ID_ESTOQUE") : QStringLiteral("ID_IDENTIFICADOR");
}

// Builds the query in pieces: the filter is added only for a new invoice, because a recorded one
// may belong to a series that is now inactive or of a model not offered any more. A null next
// number is returned as 0.
void CarregaSeries(platform::db::Connection &conexao, ClientDataSet &series, bool notaNova,
                   const QString &ambiente)
{
    QString sql =
        QStringLiteral("select (NVG.NF_SERIE || '/' || NVG.NF_MODELO) as SERIEMODELO, NVG.ID_SERMOD, "
                       "NVG.NF_SERIE, NVG.NF_MODELO, coalesce(NVG.NF_PROXIMA, 0) as NF_PROXIMA, "
                       "NVG.NF_STATUS from TB_NFVENDA_GEN_ID NVG");
    if (notaNova) {
        // Environment "2" is homologation. Its filter does not look at NF_STATUS, so an inactive
        // test series is offered too, and series 969 is accepted with any model while series 99
        // requires model 55. Every other value, including an empty one, takes the production
        // filter.
        if (ambiente == QLatin1String("2"))
            sql += QStringLiteral(
                " where (NVG.NF_MODELO = '55' and NVG.NF_SERIE = '99') or NVG.NF_SERIE = '969'");
        else
            sql += QStringLiteral(" where NVG.NF_STATUS = 'A' and NVG.NF_MODELO not in ('65', 'NS', '59')");
    }
    // The order matters beyond display: IniciaNotaNova falls back to row 0 of this list when the
    // proposed series is not among those offered.
    sql += QStringLiteral(" order by NVG.NF_MODELO, NVG.NF_SERIE");
    shared::CarregaDataSet(conexao, series, sql, {});
}

// Both checks always run, so a database missing both registrations reports them in one message
// rather than one after the other. An empty return means the invoice can go on. The series list
// must have been loaded for a new invoice beforehand, since an inactive dataset counts as having
// no series.
QString CadastrosFaltantesNotaNova(platform::db::Connection &conexao, const ClientDataSet &series)
{
    QStringList faltam;
    if (!series.active() || series.isEmpty())
        faltam << QStringLiteral("Nenhuma série de nota fiscal está cadastrada: cadastre a série em "
                                 "Configurações > Parâmetros > Configuração NF-e.");
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(conexao, QStringLiteral("select first 1 ID_NATOPE from TB_NAT_OPERACAO"), &t);
    q.open();
    if (q.eof())
        faltam << QStringLiteral("Nenhuma natureza de operação está cadastrada: cadastre-a em "
                                 "Configurações > Operações ICMS/ISS > Naturezas.");
    q.close();
    t.commit();
    if (faltam.isEmpty())
        return {};
    return QStringLiteral("Antes de emitir a nota fiscal:\r\r") + faltam.join(QStringLiteral("\r"));
}

// Overwrites NF_PROXIMA without looking at its current value, so the caller must make sure the
// series has no number in use. Exceptions derived from std::exception do not leave this function:
// a failure to start, update or commit becomes false, and true is returned only after the commit.
bool GravaNumeroInicialSerie(platform::db::Connection &conexao, int idSermod, int numero)
{
    try {
        Transaction t(conexao);
        Query q(conexao, &t);
        shared::PreparaConsulta(
            q, QStringLiteral("update TB_NFVENDA_GEN_ID set NF_PROXIMA = ? where ID_SERMOD = ?"),
            {numero, idSermod});
        q.execute();
        t.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

QString NaturezaPropostaNotaNova(platform::db::Connection &conexao, bool devolucaoCompra)
{
    // This is a reference to the remembered value, so each assignment below also changes what the
    // next new invoice will propose.
    QString &lembrada = sale::ValoresLembradosNFVenda().naturezaOperacao;
    // For a return to the supplier the parameter replaces the remembered nature even when the
    // parameter is empty; the empty value then falls through to the nature of the last sale
    // invoice.
    if (devolucaoCompra)
        lembrada = shared::LeParametro(conexao, QStringLiteral("NAT_OPERACAO_DEV_COMPRA")).trimmed();
    if (lembrada.isEmpty())
        lembrada = shared::UltimaNaturezaOperacao(QStringLiteral("NFVENDA")).trimmed();
    return lembrada;
}

// Fills the single header row between edit() and post(). The series is settled in three steps: the
// one in use, replaced by the configured default if it is in the list, replaced by the first row
// if the result is not offered. With an inactive or empty list, the series in use is kept as it
// stands.
void IniciaNotaNova(sale::TDadosNFVenda &dados, const ClientDataSet &series, const TParametrosAbertura &p,
                    const QDateTime &agora)
{
    dados.NovaNota();
    AplicaParametros(p, dados);
    dados.estado.dblPlanoContas = p.contaIntegracaoVenda;
    ClientDataSet &c = dados.CDSNFVENDA;
    c.edit();
    Define(c, "DT_EMISSAO", agora.date().startOfDay());
    Define(c, "DT_SAIDA", agora.date().startOfDay());
    // Seconds are dropped on purpose of the constructor used: 14:37:52 is stored as 14:37:00. Both
    // dates above are stored as the start of the day, so the time lives only in this field.
    Define(c, "HR_SAIDA", QTime(agora.time().hour(), agora.time().minute()));
    QString serie = p.serieEmUso, modelo = p.modeloEmUso;
    // The index doubles as a guard: -1 for an inactive dataset skips both the search for the
    // default and the check against the offered series.
    const int iSerie = series.active() ? series.fieldByName(QStringLiteral("ID_SERMOD")).index() : -1;
    for (int r = 0; iSerie >= 0 && r < series.recordCount(); ++r)
        if (series.valueAt(r, iSerie).toInt() == p.serieModeloPadrao && p.serieModeloPadrao > 0) {
            serie = series.valueAt(r, series.fieldByName(QStringLiteral("NF_SERIE")).index()).toString();
            modelo = series.valueAt(r, series.fieldByName(QStringLiteral("NF_MODELO")).index()).toString();
        }
    // The series in use is proposed only while it is one the window offers (a new database remembers
    // "1"/"01", homologation offers only its own series): otherwise the first series offered, so that the
    // invoice is never saved under a series that is not registered.
    if (iSerie >= 0 && series.recordCount() > 0) {
        const int iNumSerie = series.fieldByName(QStringLiteral("NF_SERIE")).index();
        const int iModelo = series.fieldByName(QStringLiteral("NF_MODELO")).index();
        bool oferecida = false;
        // Serie and model must match on the same row, and both sides are trimmed so that padding
        // blanks do not cause a mismatch. If "1"/"01" is in use and the list holds only "99"/"55",
        // no row matches and the invoice starts with "99"/"55".
        for (int r = 0; r < series.recordCount() && !oferecida; ++r)
            oferecida = series.valueAt(r, iNumSerie).toString().trimmed() == serie.trimmed() &&
                        series.valueAt(r, iModelo).toString().trimmed() == modelo.trimmed();
        if (!oferecida) {
            serie = series.valueAt(0, iNumSerie).toString().trimmed();
            modelo = series.valueAt(0, iModelo).toString().trimmed();
        }
    }
    Define(c, "NF_SERIE", serie);
    Define(c, "NF_MODELO", modelo);
    Define(c, "VENDA_INTERNA", 0);
    Define(c, "ENDERECO_ENTREGA", QStringLiteral("N"));
    Define(c, "ID_PARCELA", 0);
    Define(c, "TIPO_FRETE", QStringLiteral("9"));
    c.post();
    // the producer/reseller flag of the last sale invoice while none is remembered
    if (QString &prodRev = sale::ValoresLembradosNFVenda().prodRev; prodRev.isEmpty())
        prodRev = shared::UltimoProdRev(QStringLiteral("NFVENDA")).trimmed();
    // Called last, after the row is posted and the producer/reseller flag has been filled from the
    // last invoice if none was remembered, so that flag is available among the remembered values.
    sale::PropoeValoresLembrados(dados);
}

// Called for the lines as they are loaded. The answer is kept in the object, so the same instance
// must serve the whole opening: a new instance per line would ask again each time. When the answer
// is not Yes, the stored price is returned without any query.
Currency TValorUnitarioAbertura::operator()(int idIdentificador, int idKit, const QString &cfop,
                                            Currency valorGravado)
{
    if (m_decisao == 0) {
        // A confirmed card or PIX transaction locks the prices, and a disabled setting does the
        // same: both settle on No without showing the question. The amount already charged then
        // still agrees with the lines.
        if (m_travado || !m_perguntar)
            m_decisao = platform::AnswerNo;
        else
            m_decisao =
                shared::CaixaMensagem(QStringLiteral("Deseja atualizar os valores dos itens?"),
                                      QStringLiteral("Confirmação"),
                                      platform::MbYesNo | platform::MbIconQuestion) == platform::AnswerYes
                    ? platform::AnswerYes
                    : platform::AnswerNo;
    }
    // Only an explicit Yes goes on to the database; any other reply was already reduced to No
    // above.
    if (m_decisao != platform::AnswerYes)
        return valorGravado;
    Transaction t(m_conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(m_conexao, &t);
    // A kit line takes its price from the kit's own item row, since the same product can have a
    // different price inside a kit. An idKit of 0 or less means an ordinary line priced from
    // stock.
    if (idKit > 0)
        shared::PreparaConsulta(
            q,
            QStringLiteral("select KIT.VLR_ITEM as PRC_VENDA, cast(null as numeric(18,4)) as "
                           "PRC_CUSTO from TB_EST_KIT_ITEM KIT where KIT.ID_IDENTIFICADOR = ? "
                           "and KIT.ID_KIT = ?"),
            {idIdentificador, idKit});
    else
        shared::PreparaConsulta(q,
                                QStringLiteral("select E.PRC_VENDA, E.PRC_CUSTO from TB_ESTOQUE E join "
                                               "TB_EST_IDENTIFICADOR EID on EID.ID_ESTOQUE = E.ID_ESTOQUE "
                                               "where EID.ID_IDENTIFICADOR = ?"),
                                {idIdentificador});
    q.open();
    // A product or kit item that is not found keeps its stored price instead of dropping to zero.
    if (q.eof())
        return valorGravado;
    return shared::CFOPSaidaTransferencia(cfop) ? Moeda(q, "PRC_CUSTO") : Moeda(q, "PRC_VENDA");
}

// Leaves early when the integrated TEF is off, so no payment is read in that case. The result is
// meant for the TValorUnitarioAbertura constructor, where true locks the prices.
bool TemTransacaoTEFConfirmada(platform::db::Connection &conexao, int idNFVenda)
{
    if (shared::LeParametro(conexao, QStringLiteral("NFE_TEF_INTEGRADO")).trimmed() != QLatin1String("S"))
        return false;
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(conexao, &t);
    shared::PreparaConsulta(
        q,
        QStringLiteral("select first 1 1 from V_NFVENDA_PAGAMENTOS P where P.ID_NFVENDA = ? and "
                       "(coalesce(P.NUM_AUT, '') <> '' or coalesce(P.PIX_COD_AUTORIZACAO, '') <> '') and "
                       "coalesce(P.TRANSACAO_CONFIRMADA, '') <> 'N'"),
        {idNFVenda});
    q.open();
    return !q.eof();
}

// The two left joins catch both ways a product can be missing: the identifier is gone, or it
// remains but its stock record is gone. In either case TBE.ID_ESTOQUE comes back null. Results
// follow the line number, giving entries such as "item 3 (produto 1207)".
QStringList LinhasSemProduto(platform::db::Connection &conexao, int idNFVenda)
{
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(conexao, &t);
    shared::PreparaConsulta(
        q,
        QStringLiteral("select TCI.NUM_ITEM, TCI.ID_IDENTIFICADOR from TB_NFV_ITEM TCI "
                       "left join TB_EST_IDENTIFICADOR EID on EID.ID_IDENTIFICADOR = "
                       "TCI.ID_IDENTIFICADOR left join TB_ESTOQUE TBE on TBE.ID_ESTOQUE = "
                       "EID.ID_ESTOQUE where TCI.ID_NFVENDA = ? and TBE.ID_ESTOQUE is null "
                       "order by TCI.NUM_ITEM"),
        {idNFVenda});
    QStringList faltam;
    for (q.open(); !q.eof(); q.next())
        faltam << QStringLiteral("item %1 (produto %2)")
                      .arg(Inteiro(q, "NUM_ITEM"))
                      .arg(Texto(q, "ID_IDENTIFICADOR"));
    return faltam;
}

// Every refusal returns with aberta still false and a message filled in, and all of them happen
// before NovaNota, so the data already in the window survives. A change and a clone share the
// reading and differ in identity, dates, payment and coupon handling. The caller's valorUnitario
// is passed by reference, so it can read the decision afterwards.
TResultadoAbertura AbreNotaGravada(sale::TDadosNFVenda &dados, platform::db::Connection &conexao,
                                   int idNFVenda, bool clone, const QDateTime &agora,
                                   TValorUnitarioAbertura &valorUnitario)
{
    TResultadoAbertura r;
    // a cancelled, printed, voided, entry or settled electronic invoice is not opened for change
    if (!clone) {
        // Only a change is checked; a clone leaves the source invoice as it is, so a cancelled or
        // printed one may still be copied.
        const sale::TRecusaAlteracaoNFVenda recusa = sale::ConfereAlteracaoNFVenda(conexao, idNFVenda);
        if (recusa.recusada) {
            r.mensagem = recusa.mensagem;
            r.tipoMensagem = recusa.tipo;
            return r;
        }
    }
    // nothing is touched before the invoice is known to be whole
    const QStringList faltam = LinhasSemProduto(conexao, idNFVenda);
    if (!faltam.isEmpty()) {
        r.mensagem =
            QStringLiteral("A nota fiscal não pode ser aberta: os itens a seguir se referem a produtos que "
                           "não existem mais no cadastro.\r") +
            faltam.join(QStringLiteral("\r"));
        return r;
    }
    // One read-only transaction serves the header, export, carrier, link and line queries, so it
    // has to stay open until the lines are loaded.
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query cab(conexao, &t);
    shared::PreparaConsulta(
        cab,
        QStringLiteral("select TNV.*, TNO.DESCRICAO as DESCNAT_OPERACAO, TNO.CFOP as CFOP_NATUREZA "
                       "from TB_NFVENDA TNV left join TB_NAT_OPERACAO TNO on TNV.ID_NATOPE = "
                       "TNO.ID_NATOPE where TNV.ID_NFVENDA = ?"),
        {idNFVenda});
    // The nature is left-joined, so an invoice whose nature was deleted still opens, with an empty
    // description and CFOP.
    cab.open();
    if (cab.eof()) {
        r.mensagem = QStringLiteral("Nota fiscal não encontrada.");
        return r;
    }

    const int tag = dados.estado.Tag;
    // The state is copied before NovaNota and put back after it, so settings applied earlier are
    // kept. This function does not call AplicaParametros itself, unlike IniciaNotaNova, so the
    // caller must have applied the settings already.
    const auto estadoAntes = dados.estado;
    dados.NovaNota();
    dados.estado = estadoAntes;
    dados.estado.Tag = tag;
    // Stays true until the lines and totals are in and is lowered just before returning; steps
    // that fill the datasets belong between those two points.
    dados.estado.bshowing = true;
    ClientDataSet &c = dados.CDSNFVENDA;
    c.edit();
    // A column absent from the result is skipped, and so is a field absent from the dataset,
    // through Define. ValorGravado turns NUMERIC columns into Currency so that decimals do not
    // depend on the locale.
    for (const char *campo : kCabecalhoCopiado) {
        const int i = cab.fieldIndex(QString::fromLatin1(campo));
        if (i >= 0)
            Define(c, campo, ValorGravado(cab.field(i)));
    }
    Define(c, "VENDA_INTERNA", Inteiro(cab, "VENDA_INTERNA"));
    // The four totals start at zero rather than at the recorded header amounts, because they are
    // set again from the lines once these are loaded.
    for (const char *campo : {"VLR_FRETE", "VLR_SEGURO", "VLR_DESC", "VLR_DESP"})
        Define(c, campo, QVariant::fromValue(Currency()));
    // This must follow the copy loop: STATUS, VLR_TROCO and VLR_JUROS_PARCELAMENTO were copied
    // there and are cleared here for a clone. Without that, the new invoice would inherit the
    // status and payment figures of its source.
    if (clone) {
        Define(c, "ID_NFVENDA", QVariant());
        Define(c, "NF_NUMERO", 0);
        Define(c, "STATUS", QVariant());
        Define(c, "DT_EMISSAO", agora.date().startOfDay());
        Define(c, "DT_SAIDA", agora.date().startOfDay());
        Define(c, "HR_SAIDA", QTime(agora.time().hour(), agora.time().minute()));
        Define(c, "ID_FMAPGTO", 0);
        Define(c, "ID_PARCELA", 0);
        Define(c, "VLR_TROCO", QVariant());
        Define(c, "VLR_JUROS_PARCELAMENTO", QVariant());
    } else {
        Define(c, "ID_NFVENDA", idNFVenda);
        Define(c, "NF_NUMERO", Inteiro(cab, "NF_NUMERO"));
        // These fields are kept out of the common list because only a change keeps them; a clone
        // gets today's dates and no payment form.
        for (const char *campo : {"DT_EMISSAO", "DT_SAIDA", "HR_SAIDA", "ID_FMAPGTO", "ID_PARCELA"}) {
            const int i = cab.fieldIndex(QString::fromLatin1(campo));
            if (i >= 0)
                Define(c, campo, cab.field(i).asVariant());
        }
    }
    r.descricaoNatureza = Texto(cab, "DESCNAT_OPERACAO");
    r.cfopNatureza = Texto(cab, "CFOP_NATUREZA");
    r.idCliente = Inteiro(cab, "ID_CLIENTE");
    r.idTabelaPreco = Inteiro(cab, "ID_TAB_PRECO");
    dados.estado.bAjustadaDifGerencial = Texto(cab, "IMPOSTOS_AJUSTADOS_GR") == QLatin1String("S");
    dados.estado.CFOPAntigo = r.cfopNatureza;
    // The invoice's own CFOP takes precedence; the CFOP of its nature is used only when the
    // invoice has none.
    dados.estado.EditCFOP = Texto(cab, "CFOP").isEmpty() ? r.cfopNatureza : Texto(cab, "CFOP");
    dados.estado.cbVendaInterna = Inteiro(cab, "VENDA_INTERNA") == 1;
    cab.close();
    if (!clone) {
        // An invoice converted from managerial coupons is a pre-billing: its discount is conditional, and
        // without a payment row of its own it is billed here.
        auto &e = dados.estado;
        // Three outcomes: not from coupons, both flags are false; from coupons with a payment,
        // only Prefatura is set; from coupons without one, both are. The second query runs only
        // when the first answer is true. The discount becomes conditional in both coupon cases.
        e.Prefatura = shared::NotaConvertidaDeCupom(conexao, idNFVenda);
        e.Prefatura_Condicional = e.Prefatura && shared::NotaConvertidaSemPagamento(conexao, idNFVenda);
        if (e.Prefatura)
            e.bDescontoCondicional = true;
    }

    // the export data (state and places of shipment), saved again with the invoice
    {
        Query x(conexao, &t);
        shared::PreparaConsulta(x,
                                QStringLiteral("select UF_EMBARQ, LOC_EMBARQ, LOC_DESPACHO from "
                                               "TB_NFVENDA_EXPORTACAO where ID_NFVENDA = ?"),
                                {idNFVenda});
        x.open();
        if (!x.eof())
            for (const char *campo : {"UF_EMBARQ", "LOC_EMBARQ", "LOC_DESPACHO"})
                Define(c, campo, Texto(x, campo));
    }

    // carrier
    {
        Query tr(conexao, &t);
        // The carrier view takes precedence over the ID_TRANSPORTA copied from the header. The
        // vehicle plate and state are replaced only when the view has a value, so an empty one
        // there does not erase what the header supplied.
        shared::PreparaConsulta(
            tr,
            QStringLiteral("select VTV.ID_FORNEC, VTV.CNPJ, VTV.ENDERECO, VTV.CIDADE, VTV.SIGLA_UF, "
                           "VTV.INSC_ESTAD, VTV.PLA_VEICULO, VTV.UF_VEICULO from "
                           "V_TRANSPORTADOR_NFV VTV where VTV.ID_NFVENDA = ?"),
            {idNFVenda});
        tr.open();
        if (!tr.eof()) {
            r.idTransportadora = Inteiro(tr, "ID_FORNEC");
            r.cnpjTransp = Texto(tr, "CNPJ");
            r.enderecoTransp = Texto(tr, "ENDERECO");
            r.cidadeTransp = Texto(tr, "CIDADE");
            r.ufTransp = Texto(tr, "SIGLA_UF");
            r.ieTransp = Texto(tr, "INSC_ESTAD");
            Define(c, "ID_TRANSPORTA", r.idTransportadora);
            if (!Texto(tr, "PLA_VEICULO").isEmpty())
                Define(c, "PLA_VEICULO", Texto(tr, "PLA_VEICULO"));
            if (!Texto(tr, "UF_VEICULO").isEmpty())
                Define(c, "UF_VEICULO", Texto(tr, "UF_VEICULO"));
        } else {
            // Without a row in the view, the carrier key copied into the dataset is still
            // returned, 0 if null, while the address fields of the result stay empty.
            const auto *f = c.findField(QStringLiteral("ID_TRANSPORTA"));
            r.idTransportadora = f && !f->isNull() ? f->asInteger() : 0;
        }
    }
    // the invoice this one complements
    {
        Query v(conexao, &t);
        // Here the opened invoice is the complementing side (ID_NFVENDA) and the link points to
        // its origin; VerificaVinculoOrigem searches the other way. Links with purpose "1" are
        // left out, while a null purpose is accepted. Finding a link switches the tax fields to
        // manual.
        shared::PreparaConsulta(
            v,
            QStringLiteral("select TNV.NF_NUMERO, TNVV.FINALIDADE from TB_NFVENDA_VINCULO TNVV "
                           "left join TB_NFVENDA TNV on TNV.ID_NFVENDA = TNVV.ID_NFVENDA_VINCULO "
                           "where TNVV.ID_NFVENDA = ? and coalesce(TNVV.FINALIDADE, '') <> '1'"),
            {idNFVenda});
        v.open();
        if (!v.eof()) {
            r.numeroComplemento = Inteiro(v, "NF_NUMERO");
            r.finalidadeComplemento = Texto(v, "FINALIDADE");
            dados.estado.bCamposImpostosManual = true;
        }
    }
    // The header is posted before the lines are read and reopened afterwards for the totals, so no
    // header edit is pending during the line load.
    c.post();

    const TLinhasAbertura s =
        CarregaLinhasGravadas(dados, conexao, t, idNFVenda, clone, r.idCliente, valorUnitario);
    r.cloneComLote = s.cloneComLote;
    const Currency frete = s.frete, seguro = s.seguro, desconto = s.desconto, despesa = s.despesa;
    const int maiorNumero = s.maiorNumero;
    // The highest line number loaded becomes the item counter's current value.
    dados.estado.wnum_item = maiorNumero;
    c.edit();
    Define(c, "VLR_FRETE", QVariant::fromValue(frete));
    Define(c, "VLR_SEGURO", QVariant::fromValue(seguro));
    Define(c, "VLR_DESC", QVariant::fromValue(desconto));
    Define(c, "VLR_DESP", QVariant::fromValue(despesa));
    c.post();
    // Read back from the dataset after the post, so the remembered discount equals what the header
    // field really holds.
    dados.estado.cVlrDescAtual = MoedaDs(c, "VLR_DESC");
    dados.estado.id_cliente = r.idCliente;
    dados.estado.bshowing = false;
    r.aberta = true;
    return r;
}

// Takes a number already known and sets no order. Cancelled invoices are included, unlike in
// PesquisaNFOrigem; a null model passes the "GR" test because it is read as empty text.
void ConsultaNFPorId(platform::db::Connection &conexao, ClientDataSet &lista, int numero)
{
    shared::CarregaDataSet(
        conexao, lista,
        QStringLiteral("select V.ID_NFVENDA, V.NF_NUMERO, V.NF_SERIE, V.NF_MODELO, C.NOME as CLIENTE, "
                       "V.DT_EMISSAO from V_NFV V left join TB_CLIENTE C on C.ID_CLIENTE = "
                       "V.ID_CLIENTE where V.NF_NUMERO = ? and coalesce(V.NF_MODELO, '') <> 'GR'"),
        {numero});
}

void PesquisaNFOrigem(platform::db::Connection &conexao, ClientDataSet &lista, const QString &texto)
{
    bool ok = false;
    const qlonglong numero = texto.trimmed().toLongLong(&ok);
    // Text that is not a positive number fitting in an int is searched as -1, so the query still
    // runs and the list still receives its columns. " 152 " searches for 152, while "12a" and
    // "3000000000" both become -1. The upper limit is tested before the conversion to int, which
    // would otherwise change the number.
    shared::CarregaDataSet(
        conexao, lista,
        QStringLiteral("select V.ID_NFVENDA, V.NF_NUMERO, V.NF_SERIE, V.NF_MODELO, C.NOME as CLIENTE, "
                       "V.DT_EMISSAO from V_NFV V left join TB_CLIENTE C on C.ID_CLIENTE = "
                       "V.ID_CLIENTE where coalesce(V.STATUS, '') <> 'C' and V.NF_NUMERO = ? and "
                       "coalesce(V.NF_MODELO, '') <> 'GR' order by V.DT_EMISSAO desc"),
        {ok && numero > 0 && numero <= 2147483647 ? QVariant(int(numero)) : QVariant(-1)});
}

// The origin is matched against ID_NFVENDA_VINCULO, and the joined invoice is the one that
// complements it, so the status and number returned belong to the complement, not to idOrigem.
TVinculoOrigem VerificaVinculoOrigem(platform::db::Connection &conexao, int idOrigem)
{
    TVinculoOrigem r;
    Transaction t(conexao, platform::db::TransactionOptions::readOnlyCommitted());
    Query q(conexao, &t);
    shared::PreparaConsulta(
        q,
        QStringLiteral("select V.ID_NFVENDA_VINCULO as ID_NF, NF.STATUS, NF.NF_NUMERO from "
                       "TB_NFVENDA_VINCULO V left join TB_NFVENDA NF on NF.ID_NFVENDA = "
                       "V.ID_NFVENDA where V.ID_NFVENDA_VINCULO = ?"),
        {idOrigem});
    q.open();
    // No link row leaves the result at its defaults: Livre, with number 0.
    if (q.eof())
        return r;
    r.numeroVinculada = Inteiro(q, "NF_NUMERO");
    // Only status "C" counts as cancelled; any other status, including a null one, is reported as
    // an active link.
    r.situacao = Texto(q, "STATUS") == QLatin1String("C") ? TVinculoOrigem::VinculadaCancelada
                                                          : TVinculoOrigem::VinculadaAtiva;
    return r;
}

} // namespace tavil::backoffice::sale_form
