/*
 * Reads consignment sales from the V_CONSIGNADO view, works out in words where each one stands,
 * and holds the list's filter, the instalment changes, the printed report and the settings. The
 * filter built from the user's choices carries both the SQL with its bound values, which the list
 * query uses, and a readable description that can head the report. Null columns become 0, an
 * invalid date or 0.0 as the rows are read, and the status rules, number formatting and report
 * take those values to mean "none". The functions share no state: the connection and today's date
 * are passed in by the caller.
 */
#include "backoffice/consignment/consignment.h"

#include <algorithm>

#include "backoffice/documents/sale/rules/pesquisa_paineis.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "platform/report/report_data.h"
#include "platform/report/report_definition.h"
#include "platform/report/report_objects.h"
#include "shared/routines/business/parameter_rows.h"
#include "shared/routines/db/generator_keys.h"
#include "shared/routines/db/query_binding.h"

namespace tavil::backoffice {

using platform::db::Query;

namespace {

// A null column gives an invalid QDate. The rest of the code relies on this: an invalid DT_BAIXA
// reads as not yet settled, and DataConsignado prints an invalid date as blank.
QDate CampoData(Query &q, const char *coluna)
{
    const auto &f = q.field(QString::fromLatin1(coluna));
    return f.isNull() ? QDate() : f.asDate();
}

// Null counts as 0.0, so sums can be compared without a null check. A null REC_PARCIAL against an
// instalment of 100 compares as 0 >= 100, that is, not fully paid.
double CampoValor(Query &q, const char *coluna)
{
    const auto &f = q.field(QString::fromLatin1(coluna));
    return f.isNull() ? 0.0 : f.asDouble();
}

// Trimming lets a value padded with blanks still match the short codes it is compared with later,
// such as "NI", "T" or "135".
QString CampoTexto(Query &q, const char *coluna)
{
    return q.field(QString::fromLatin1(coluna)).asString().trimmed();
}

// The instalment's columns of the current row.
void LeCamposParcela(Query &q, TParcelaConsignado &p)
{
    // Both queries that call this, the full view and the single-instalment select, must return
    // these six columns under the same names.
    p.DOCUMENTO = CampoTexto(q, "DOCUMENTO");
    p.DT_VENCTO = CampoData(q, "DT_VENCTO");
    p.VLR_CTAREC = CampoValor(q, "VLR_CTAREC");
    p.DT_BAIXA = CampoData(q, "DT_BAIXA");
    p.TIP_RECBTO = CampoTexto(q, "TIP_RECBTO");
    p.VLR_RECEBIDO = CampoValor(q, "VLR_RECEBIDO");
}

} // namespace

// Each chosen criterion adds an SQL condition, its bound value where it has one, and a piece of
// the readable description, so the three must be kept in step. For situation Finalizados and
// customer 12 the SQL is " where DESCRICAO_STATUS = 'Finalizado' and ID_CLIENTE_PEDVENDA_ORIGEM =
// :ID_CLIENTE", with 12 bound to ID_CLIENTE.
TCondicaoConsignado MontaFiltroConsignado(const TFiltroConsignado &f, const QDate &hoje)
{
    TCondicaoConsignado c;
    QStringList conds, exibir;
    if (f.situacao == TFiltroConsignado::Finalizados) {
        conds << QStringLiteral("DESCRICAO_STATUS = 'Finalizado'");
        exibir << QStringLiteral("SITUAÇÃO igual a Finalizado");
    } else if (f.situacao == TFiltroConsignado::Pendentes) {
        conds << QStringLiteral("DESCRICAO_STATUS = 'Pendente'");
        exibir << QStringLiteral("SITUAÇÃO igual a Pendente");
    }
    // Both ends of the period are included, since SQL "between" is inclusive.
    if (f.porDataPedido) {
        conds << QStringLiteral("DT_PEDIDO_VENDA_ORIGEM between :DT_INICIO and :DT_FIM");
        c.parametros.push_back({QStringLiteral("DT_INICIO"), f.inicio});
        c.parametros.push_back({QStringLiteral("DT_FIM"), f.fim});
        exibir << QStringLiteral("DATA DO PEDIDO de %1 até %2")
                      .arg(f.inicio.toString(QStringLiteral("dd/MM/yyyy")),
                           f.fim.toString(QStringLiteral("dd/MM/yyyy")));
    }
    if (f.parcelasEmAtraso) {
        // The comparison is strict, so an instalment due today is not overdue.
        // DescricaoSituacaoParcela applies the same limit when it words the situation.
        conds << QStringLiteral("DT_BAIXA is null and DT_VENCTO < :HOJE");
        c.parametros.push_back({QStringLiteral("HOJE"), hoje});
        exibir << QStringLiteral("PARCELAS EM ATRASO");
    }
    // Zero or a negative number means no customer was chosen; the order number below follows the
    // same rule.
    if (f.idCliente > 0) {
        conds << QStringLiteral("ID_CLIENTE_PEDVENDA_ORIGEM = :ID_CLIENTE");
        c.parametros.push_back({QStringLiteral("ID_CLIENTE"), f.idCliente});
        exibir << QStringLiteral("CLIENTE igual a ") + f.nomeCliente;
    }
    if (f.numeroPedido > 0) {
        conds << QStringLiteral("ID_PEDIDO_VENDA_ORIGEM = :ID_PEDIDO");
        c.parametros.push_back({QStringLiteral("ID_PEDIDO"), f.numeroPedido});
        exibir << QStringLiteral("Nº DO PEDIDO igual a %1").arg(f.numeroPedido);
    }
    // With no criteria the SQL stays empty and the whole view is listed. The leading blank matters
    // because the text is appended straight after the view's name.
    if (!conds.isEmpty())
        c.sql = QStringLiteral(" where ") + conds.join(QStringLiteral(" and "));
    c.exibir = exibir.join(QStringLiteral(", "));
    return c;
}

// Runs the view with the filter's SQL, newest order number first, and copies every row into
// memory. The condition should come from MontaFiltroConsignado, so that each named parameter in
// the SQL has its value in the list.
std::vector<TConsignado> SelecionarConsignados(platform::db::Connection &conexao,
                                               const TCondicaoConsignado &condicao)
{
    Query q(conexao, QStringLiteral("select * from V_CONSIGNADO") + condicao.sql +
                         QStringLiteral(" order by ID_PEDIDO_VENDA_ORIGEM desc"));
    for (const auto &[nome, valor] : condicao.parametros) {
        // Values are bound by their type: dates as dates, everything else as an integer. A new
        // criterion on text or a fractional amount needs its own branch here, because toLongLong
        // would turn text that is not a number into 0.
        if (valor.typeId() == QMetaType::QDate)
            q.param(nome).setDate(valor.toDate());
        else
            q.param(nome).setInteger(valor.toLongLong());
    }
    std::vector<TConsignado> r;
    // Null identifiers and numbers become 0, which the rules below test as "does not exist":
    // ID_NOVA_NFCE of 0, for instance, means there is no new NFCe yet.
    auto i = [&](const char *c) {
        return q.field(QString::fromLatin1(c)).isNull() ? 0 : q.field(QString::fromLatin1(c)).asInteger();
    };
    auto s = [&](const char *c) { return CampoTexto(q, c); };
    auto d = [&](const char *c) { return CampoData(q, c); };
    auto v = [&](const char *c) { return CampoValor(q, c); };
    for (q.open(); !q.eof(); q.next()) {
        TConsignado c;
        c.ID_PEDIDO_VENDA_ORIGEM = i("ID_PEDIDO_VENDA_ORIGEM");
        c.DT_PEDIDO_VENDA_ORIGEM = d("DT_PEDIDO_VENDA_ORIGEM");
        c.ID_CLIENTE_PEDVENDA_ORIGEM = i("ID_CLIENTE_PEDVENDA_ORIGEM");
        c.NOMECLI_PEDVENDA_ORIGEM = s("NOMECLI_PEDVENDA_ORIGEM");
        c.ID_NFCE = i("ID_NFCE");
        c.NUM_NFCE = i("NUM_NFCE");
        c.DT_NFCE = d("DT_NFCE");
        c.STATUS_NFCE = s("STATUS_NFCE");
        c.ID_NF_DEVOLUCAO = i("ID_NF_DEVOLUCAO");
        c.NUM_NF_DEVOLUCAO = i("NUM_NF_DEVOLUCAO");
        c.DT_NF_DEVOLUCAO = d("DT_NF_DEVOLUCAO");
        c.STATUS_CONSIGNADO = s("STATUS_CONSIGNADO");
        c.ID_NOVO_PEDVENDA = i("ID_NOVO_PEDVENDA");
        c.DT_NOVO_PEDVENDA = d("DT_NOVO_PEDVENDA");
        c.ID_NOVA_NFCE = i("ID_NOVA_NFCE");
        c.NF_NUM_NOVA_NFCE = i("NF_NUM_NOVA_NFCE");
        c.DT_NOVA_NFCE = d("DT_NOVA_NFCE");
        c.DESCRICAO_STATUS = s("DESCRICAO_STATUS");
        c.ID_CTAREC = i("ID_CTAREC");
        // The row is itself a TParcelaConsignado, so the shared reader fills its instalment fields
        // directly.
        LeCamposParcela(q, c);
        c.ID_CTAREC_PARCIAL = i("ID_CTAREC_PARCIAL");
        c.REC_PARCIAL = v("REC_PARCIAL");
        r.push_back(c);
    }
    return r;
}

// Reads one instalment again by its key. False covers both a missing row and a database error, so
// the caller cannot tell them apart. When no row is found, p keeps its earlier contents.
bool LeParcelaConsignado(platform::db::Connection &conexao, int idCtarec, TParcelaConsignado &p)
{
    try {
        Query q(conexao, QStringLiteral("select DOCUMENTO, DT_VENCTO, VLR_CTAREC, DT_BAIXA, TIP_RECBTO, "
                                        "VLR_RECEBIDO from V_CONTAS_RECEBER where ID_CTAREC = :ID"));
        q.param(QStringLiteral("ID")).setInteger(idCtarec);
        q.open();
        if (q.eof())
            return false;
        LeCamposParcela(q, p);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// Searches customers with the SQL that the sale form's search panel builds, so the same text and
// mode follow the same matching rules here. Besides the list, it reports whether the result is a
// single customer that really corresponds to what was typed.
TPesquisaClienteConsignado PesquisaClientesConsignado(platform::db::Connection &conexao, const QString &texto,
                                                      items::TModoPesquisa modo)
{
    using namespace sale_form;
    TOpcoesPesquisa opcoes;
    opcoes.modo = modo;
    const TPesquisaPainel p = MontaPesquisaPainel(TPainelPesquisa::Cliente, texto, opcoes);
    Query q(conexao);
    shared::PreparaConsulta(q, p.sql, p.valores);
    TPesquisaClienteConsignado r;
    r.textoEdit = p.textoEdit;
    TLinhaPesquisada primeira;
    for (q.open(); !q.eof(); q.next()) {
        r.clientes.emplace_back(q.field(QStringLiteral("ID_CLIENTE")).asInteger(), CampoTexto(q, "NOME"));
        // Name, code, phones and documents are kept from the first row alone, because they are
        // needed only for the single-match test after the loop.
        if (r.clientes.size() == 1)
            primeira = {CampoTexto(q, "NOME"),
                        CampoTexto(q, "ID_CLIENTE"),
                        {CampoTexto(q, "FONE_COMER"), CampoTexto(q, "FONE_FAX")},
                        {CampoTexto(q, "CPF"), CampoTexto(q, "CNPJ")}};
    }
    // One row is not enough: its data must also correspond to the search text. The text rewritten
    // by the search builder is preferred, and the typed text is used when the builder returned
    // none.
    r.unico =
        r.clientes.size() == 1 && CorrespondePesquisa(r.textoEdit.isEmpty() ? texto : r.textoEdit, primeira);
    return r;
}

// The order of the tests matters. Cancelled and received are decided by the code alone, so an old
// due date cannot make them overdue. The rest depends on the settlement date: due on the 10th and
// unsettled, an instalment is open on the 10th and overdue on the 11th. Code "P" is worded as a
// partial payment only once a settlement date exists. A settled instalment with another code gives
// an empty text.
QString DescricaoSituacaoParcela(const QString &tipRecbto, const QDate &baixa, const QDate &vencto,
                                 const QDate &hoje)
{
    if (tipRecbto == QLatin1String("C"))
        return QStringLiteral("Parcela cancelada");
    if (tipRecbto == QLatin1String("T"))
        return QStringLiteral("Parcela recebida");
    if (!baixa.isValid() && vencto.isValid() && vencto < hoje)
        return QStringLiteral("Parcela em atraso");
    if (!baixa.isValid())
        return QStringLiteral("Parcela aberta");
    if (tipRecbto == QLatin1String("P"))
        return QStringLiteral("Pagamento parcial");
    return QString();
}

// Works on the wording, so changing a text in DescricaoSituacaoParcela or SituacaoConsignado means
// changing it here too.
QColor CorSituacaoParcela(const QString &situacao)
{
    if (situacao == QLatin1String("Parcela cancelada"))
        return QColor(Qt::gray);
    if (situacao == QLatin1String("Parcela em atraso"))
        return QColor(Qt::red);
    if (situacao.contains(QLatin1String("recebida")))
        return QColor(Qt::darkGreen);
    return QColor(Qt::black);
}

// Turns the status code, the notes issued and the instalment into the texts shown for the sale.
// The finalizado flag comes from DESCRICAO_STATUS alone, apart from the code. A code not handled
// here leaves situacao and tipoDevolucao at their initial values.
TSituacaoConsignado SituacaoConsignado(const TConsignado &c, const QDate &hoje)
{
    TSituacaoConsignado s;
    s.finalizado = c.DESCRICAO_STATUS == QLatin1String("Finalizado");
    const QString st = c.STATUS_CONSIGNADO;
    if (st == QLatin1String("NI")) {
        s.situacao = QStringLiteral("Pedido consignado não importado para NFCe");
    } else if (st.isEmpty()) {
        // An empty code means no return or settlement step is recorded yet, so the status of the
        // NFCe itself decides the text.
        if (c.STATUS_NFCE == QLatin1String("102"))
            s.situacao = QStringLiteral("NFCe Inutilizada");
        else if (c.STATUS_NFCE == QLatin1String("135"))
            s.situacao = QStringLiteral("NFCe Cancelada");
        else
            s.situacao = QStringLiteral("Aguardando devolução ou pagamento da parcela");
    } else if (st == QLatin1String("P")) {
        s.tipoDevolucao = QStringLiteral("Parcial");
        s.situacao = QStringLiteral("Aguardando NFCe com produtos não devolvidos");
    } else if (st == QLatin1String("R")) {
        s.tipoDevolucao = QStringLiteral("Reparcelar");
        s.situacao = c.ID_NOVA_NFCE ? QStringLiteral("Todos os itens foram vendidos")
                                    : QStringLiteral("Aguardando NFCe do novo pedido");
    } else if (st == QLatin1String("T")) {
        s.tipoDevolucao = QStringLiteral("Total");
        s.situacao = QStringLiteral("Todos os itens foram devolvidos");
        // From here the later tests overwrite the earlier ones, so their order is their priority:
        // a new NFCe has the last word on situacao. With ID_CTAREC_PARCIAL at 8, TIP_RECBTO "P",
        // REC_PARCIAL 60, VLR_CTAREC 100 and no new NFCe, the return type ends as "Parcial" and
        // the situation as "Pagamento parcial da parcela".
        const QString parcela = DescricaoSituacaoParcela(c.TIP_RECBTO, c.DT_BAIXA, c.DT_VENCTO, hoje);
        if (!c.ID_NOVO_PEDVENDA && parcela.contains(QLatin1String("recebida")))
            s.situacao = QStringLiteral("Todos os itens foram vendidos (parcela recebida)");
        if (c.ID_CTAREC_PARCIAL > 0) {
            s.tipoDevolucao = QStringLiteral("Parcial");
            s.situacao = QStringLiteral("Parte dos itens foram devolvidos");
        }
        if (c.TIP_RECBTO == QLatin1String("P"))
            s.situacao = c.REC_PARCIAL >= c.VLR_CTAREC
                             ? QStringLiteral("Todos os itens foram vendidos (parcela recebida)")
                             : QStringLiteral("Pagamento parcial da parcela");
        if (c.ID_NOVA_NFCE)
            s.situacao = QStringLiteral("Todos os itens foram vendidos");
    }
    return s;
}

// The due date may change only while the sale has an NFCe, has no return note and its status is
// neither "T" nor "NI". The zero tests rely on null identifiers having been read as 0.
bool PodeAlterarVencimento(const TConsignado &c)
{
    return c.STATUS_CONSIGNADO != QLatin1String("T") && c.ID_NFCE != 0 && c.ID_NF_DEVOLUCAO == 0 &&
           c.STATUS_CONSIGNADO != QLatin1String("NI");
}

// Returns an empty string on success, or the message to show when the date is refused. Today is
// accepted, while an invalid date is refused with the same message as a past one. Database
// exceptions are not caught here and reach the caller.
QString AlteraVencimentoParcela(platform::db::Connection &conexao, int idCtarec, const QDate &novaData,
                                const QDate &hoje)
{
    if (!novaData.isValid() || novaData < hoje)
        return QStringLiteral("Data informada menor que a data atual.");
    platform::db::Transaction t(conexao);
    // The query is tied to the transaction through &t, so the new date becomes permanent only with
    // the commit below.
    Query q(conexao, QStringLiteral("update TB_CONTA_RECEBER set DT_VENCTO = :DATA where ID_CTAREC = :ID"),
            &t);
    q.param(QStringLiteral("DATA")).setDate(novaData);
    q.param(QStringLiteral("ID")).setInteger(idCtarec);
    q.execute();
    t.commit();
    return QString();
}

// Lists the active plans with a single instalment and payment form 3. CriaParcelamentoConsignado
// inserts its row with these same values, so the two must change together or a new plan would not
// appear here and its duplicate check would miss it.
std::vector<TParcelamento> ParcelamentosConsignado(platform::db::Connection &conexao)
{
    Query q(conexao,
            QStringLiteral("select ID_PARCELA, DESCRICAO, INTERVALO from TB_PARCELAMENTO where STATUS = 'A' "
                           "and ID_FMAPGTO = 3 and N_PARCELAS = 1 order by DESCRICAO"));
    std::vector<TParcelamento> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field("ID_PARCELA").asInteger(), q.field("DESCRICAO").asString(),
                     q.field("INTERVALO").isNull() ? 0 : q.field("INTERVALO").asInteger()});
    return r;
}

// Creates a single-instalment plan for the given number of days and makes it the default for
// consignment. The result is a message in every outcome, success included, so it cannot be tested
// for emptiness as with AlteraVencimentoParcela.
QString CriaParcelamentoConsignado(platform::db::Connection &conexao, int dias)
{
    // Days outside 0 to 30 are pulled to the nearest limit without notice: 45 is stored as 30.
    dias = std::clamp(dias, 0, 30);
    // Two digits with a leading zero: 7 days gives "A prazo 07 dias (Consignado)". This text is
    // also the key of the duplicate check, so a change of format would let existing plans be
    // created again.
    const QString descricao =
        QStringLiteral("A prazo %1 dias (Consignado)").arg(dias, 2, 10, QLatin1Char('0'));
    for (const TParcelamento &p : ParcelamentosConsignado(conexao))
        if (p.DESCRICAO.trimmed() == descricao)
            return QStringLiteral("Parcelamento padrão para consignado já cadastrado");
    try {
        const int id = shared::GeraNovoCodigo(conexao, QStringLiteral("GEN_TB_PARCELAMENTO_ID"));
        platform::db::Transaction t(conexao);
        Query q(conexao,
                QStringLiteral(
                    "insert into TB_PARCELAMENTO (ID_PARCELA, DESCRICAO, N_PARCELAS, INTERVALO, ENTRADA, "
                    "ID_FMAPGTO, STATUS, INTERVALO_VAR, PERCENT_JUROS) values (:ID, :DESCRICAO, 1, :DIAS, "
                    "'N', 3, 'A', '002', 0)"),
                &t);
        q.param(QStringLiteral("ID")).setInteger(id);
        q.param(QStringLiteral("DESCRICAO")).setString(descricao);
        q.param(QStringLiteral("DIAS")).setInteger(dias);
        q.execute();
        t.commit();
        // Stored after the commit, so the default never points to a plan whose insert failed.
        shared::GravaParametro(
            conexao, QStringLiteral("CONSIGNADO-PARCELAMENTO_PADRAO"), QString::number(id),
            QStringLiteral("Código do parcelamento escolhido como padrão para vendas Consignado"));
    } catch (const std::exception &e) {
        return QStringLiteral("Não foi possível gravar os dados.\r\r") + QString::fromUtf8(e.what());
    }
    return QStringLiteral("Dados gravados com sucesso.");
}

// Zero prints as blank, since it stands for a null number. Otherwise digitos is a minimum width
// filled with zeros: 1234 with 10 digits gives "0000001234", and a longer number is not cut.
QString NumeroConsignado(int numero, int digitos)
{
    return numero ? QStringLiteral("%1").arg(numero, digitos, 10, QLatin1Char('0')) : QString();
}

QString DataConsignado(const QDate &data)
{
    return data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

// Adds the columns and data of the consignment list to a report that must already have at least
// one page, as the bands go on the first. The filter description is printed above the column
// headings, through the "Filtro" variable.
void MontaRelatorioConsignados(platform::report::Report &r, const std::vector<TConsignado> &lista,
                               const QString &filtro)
{
    namespace rep = platform::report;
    const QString dados = QStringLiteral("frxDBDSConsignado");
    struct Coluna
    {
        QString titulo, campo;
        double largura;
    };
    // This table drives the field names, the headings and the positions. The widths add up to 718,
    // the same as the filter line, so widening one column means narrowing another.
    const std::vector<Coluna> colunas = {
        {QStringLiteral("Nº Pedido"), QStringLiteral("ID_PEDIDO"), 80},
        {QStringLiteral("Data"), QStringLiteral("DT_PEDIDO"), 70},
        {QStringLiteral("Cod. Cliente"), QStringLiteral("ID_CLIENTE"), 70},
        {QStringLiteral("Nome do Cliente"), QStringLiteral("NOME_CLIENTE"), 268},
        {QStringLiteral("Status"), QStringLiteral("DESCRICAO_STATUS"), 80},
        {QStringLiteral("Nº NFCe"), QStringLiteral("NUM_NFCE"), 80},
        {QStringLiteral("Data"), QStringLiteral("DT_NFCE"), 70},
    };
    QStringList campos;
    for (const Coluna &c : colunas)
        campos << c.campo;
    auto tabela = std::make_shared<rep::TableReportData>(campos);
    // Values are matched to the fields by position, so they must follow the order of the column
    // table. Numbers and dates go in already formatted, which makes missing ones print as blanks.
    for (const TConsignado &c : lista)
        tabela->addRow({NumeroConsignado(c.ID_PEDIDO_VENDA_ORIGEM, 10),
                        DataConsignado(c.DT_PEDIDO_VENDA_ORIGEM), c.ID_CLIENTE_PEDVENDA_ORIGEM,
                        c.NOMECLI_PEDVENDA_ORIGEM, c.DESCRICAO_STATUS, NumeroConsignado(c.NUM_NFCE, 9),
                        DataConsignado(c.DT_NFCE)});
    r.setDataSet(dados, tabela);
    r.setVariable(QStringLiteral("Filtro"), filtro);
    // The title is set only when the report has this object; a layout without it is still filled.
    if (rep::TextObject *titulo = r.findText(QStringLiteral("MMTituloRel")))
        titulo->text = QStringLiteral("Consignados");
    rep::ReportPage &pagina = *r.pages.front();
    rep::Band &cab = pagina.addBand(rep::BandKind::Header, QStringLiteral("HDColunas"), 38);
    // Ties the headings to the data band by name, so it must equal the name given to the
    // MasterData band below.
    cab.dataBand = QStringLiteral("MasterData1");
    cab.reprintOnNewPage = true;
    cab.addText(QStringLiteral("MMFiltro"), 0, 1, 718, 16, QStringLiteral("[Filtro]")).wordWrap = false;
    rep::Band &linha = pagina.addBand(rep::BandKind::MasterData, QStringLiteral("MasterData1"), 16);
    linha.dataSet = dados;
    double x = 0;
    for (const Coluna &c : colunas) {
        // Objects are named after the field and not the heading, because two columns share the
        // heading "Data".
        rep::TextObject &t = cab.addText(QStringLiteral("MMCab") + c.campo, x, 20, c.largura, 16, c.titulo);
        t.style.bold = true;
        t.wordWrap = false;
        linha
            .addText(QStringLiteral("MM") + c.campo, x, 0, c.largura, 16,
                     QStringLiteral("[%1.%2]").arg(dados, c.campo))
            .wordWrap = false;
        // Each column starts where the previous one ends: 0, 80, 150, 220, 488, 568 and 648.
        // Headings and values use the same x, which keeps them aligned.
        x += c.largura;
    }
}

// Text that is not a number, empty included, gives plan 0, meaning no default. The two password
// options are on only for exactly "S", so any other content counts as off.
TConfigConsignado LeConfigConsignado(platform::db::Connection &conexao)
{
    TConfigConsignado c;
    c.parcelamentoPadrao =
        shared::LeParametro(conexao, QStringLiteral("CONSIGNADO-PARCELAMENTO_PADRAO")).trimmed().toInt();
    c.senhaDevolucao = shared::LeParametro(conexao, QStringLiteral("CONSIGNADO-SENHA_DEVOLUCAO")).trimmed() ==
                       QLatin1String("S");
    c.senhaVencimento =
        shared::LeParametro(conexao, QStringLiteral("CONSIGNADO-SENHA_VENCIMENTO")).trimmed() ==
        QLatin1String("S");
    return c;
}

// Writes the values in the form LeConfigConsignado reads back: plan 0 is stored as empty text,
// which returns as 0, and the options as "S" or "N". The parameter names must stay the same in
// both functions, and CriaParcelamentoConsignado writes the default plan under the same name too.
void GravaConfigConsignado(platform::db::Connection &conexao, const TConfigConsignado &c)
{
    shared::GravaParametro(
        conexao, QStringLiteral("CONSIGNADO-PARCELAMENTO_PADRAO"),
        c.parcelamentoPadrao ? QString::number(c.parcelamentoPadrao) : QString(),
        QStringLiteral("Código do parcelamento escolhido como padrão para vendas Consignado"));
    shared::GravaParametro(conexao, QStringLiteral("CONSIGNADO-SENHA_DEVOLUCAO"),
                           c.senhaDevolucao ? QStringLiteral("S") : QStringLiteral("N"),
                           QStringLiteral("Solicitar senha de supervisor na devolução"));
    shared::GravaParametro(
        conexao, QStringLiteral("CONSIGNADO-SENHA_VENCIMENTO"),
        c.senhaVencimento ? QStringLiteral("S") : QStringLiteral("N"),
        QStringLiteral("Solicitar senha de supervisor para alterar vencimento da parcela"));
}

} // namespace tavil::backoffice
