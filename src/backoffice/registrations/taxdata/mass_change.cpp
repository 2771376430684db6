/*
 * Changes one tax or stock field on many products at once, in memory first and in the database on
 * request. Carrega fills linhas with two copies of each product's values, the current ones and the
 * originals. ListaConsulta supplies the choices for lookup fields, and Aplica puts a text or
 * choice into the selected rows and marks them, handing a tax indicator over to
 * AplicaIndicadorTributacao. Gravar checks the marked rows and then updates just the columns whose
 * current text differs from the original, in one transaction. The table in ColunasAlteracaoEmMassa
 * ties these steps together, giving each column's target table and value type.
 */
#include "backoffice/registrations/taxdata/mass_change.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "backoffice/registrations/tax/indicador_tributacao.h"
#include "platform/core/message_hook.h"
#include "platform/db/query.h"
#include "platform/db/transaction.h"
#include "shared/routines/db/audit.h"
#include "shared/routines/errors/fiscal_register_control.h"
#include "shared/routines/messages/messages.h"
#include "shared/routines/text/documents.h"
#include "shared/routines/text/text_normalization.h"

namespace tavil::backoffice {

using platform::Currency;

namespace {

const QString kServico = QStringLiteral("9");

// A decimal text of the list or of the edit ("5,5", "5.5"); nothing when it is not a number.
std::optional<Currency> Decimal(const QString &texto)
{
    // A blank text gives nothing rather than zero, so callers can tell a cleared field from a
    // typed 0.
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    Currency c;
    if (Currency::tryParse(t, &c))
        return c;
    return std::nullopt;
}

// Brings a decimal to one spelling, because Gravar finds changes by comparing texts: 18.00 becomes
// 18 and 5.50 becomes 5.5, so retyping the same value is no change. The decimal point stops the
// loop, so 100.00 gives 100; the loop relies on toPlainString writing that point.
QString Plano(Currency c)
{
    QString t = c.toPlainString();
    while (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    if (t.endsWith(QLatin1Char('.')))
        t.chop(1);
    return t;
}

// Looks the name up exactly as spelt, in upper case; a name outside the table counts as not
// decimal.
bool EhDecimal(const QString &coluna)
{
    for (const TColunaMassa &c : ColunasAlteracaoEmMassa())
        if (c.nome == coluna)
            return c.tipo == 'D';
    return false;
}

// Describes a field typed by hand. Titles are converted from UTF-8 because they carry accents,
// while column names are plain ASCII.
TCampoMassa Edicao(const char *titulo, const char *coluna, bool apenasNumeros = false,
                   const QString &nota = QString())
{
    TCampoMassa c;
    c.titulo = QString::fromUtf8(titulo);
    c.coluna = QString::fromLatin1(coluna);
    c.controle = TControleMassa::Edicao;
    c.apenasNumeros = apenasNumeros;
    c.nota = nota;
    return c;
}

TCampoMassa Consulta(const char *titulo, const char *coluna)
{
    TCampoMassa c;
    c.titulo = QString::fromUtf8(titulo);
    c.coluna = QString::fromLatin1(coluna);
    c.controle = TControleMassa::Consulta;
    return c;
}

// entradas and valores run in parallel: Aplica finds the shown entry and stores the value at the
// same index, so both lists need the same length and order.
TCampoMassa Lista(const char *titulo, const char *coluna, const QStringList &entradas,
                  const QStringList &valores)
{
    TCampoMassa c;
    c.titulo = QString::fromUtf8(titulo);
    c.coluna = QString::fromLatin1(coluna);
    c.controle = TControleMassa::Lista;
    c.entradas = entradas;
    c.valores = valores;
    return c;
}

} // namespace

// Each entry holds the column, its table and its type. 'P' is updated in TB_EST_PRODUTO, 'E' in
// TB_ESTOQUE, and 0 marks columns that are loaded but not written back. Type 'D' is bound as a
// decimal, 'I' as an integer and 'T' as text. Gravar puts these names straight into its SQL, so
// they must stay fixed column names.
const std::vector<TColunaMassa> &ColunasAlteracaoEmMassa()
{
    // NAT_RECEITA and EXTIPI have no field of their own in CamposAlteracaoEmMassa; they change
    // through a tax indicator. The order here is also the order in which Gravar updates a row's
    // columns.
    static const std::vector<TColunaMassa> colunas = {{"MVA", 'P', 'D'},
                                                      {"CST", 'P', 'T'},
                                                      {"CSOSN", 'P', 'T'},
                                                      {"COD_NCM", 'P', 'T'},
                                                      {"IPI", 'P', 'D'},
                                                      {"VLR_IPI", 'P', 'D'},
                                                      {"CST_IPI", 'P', 'T'},
                                                      {"CENQ", 'P', 'T'},
                                                      {"COD_CEST", 'P', 'T'},
                                                      {"ID_CTI", 'E', 'T'},
                                                      {"CFOP", 'E', 'T'},
                                                      {"POR_COMISSAO", 'E', 'D'},
                                                      {"CFOP_NF", 'E', 'T'},
                                                      {"COFINS", 'E', 'D'},
                                                      {"PIS", 'E', 'D'},
                                                      {"CST_COFINS", 'E', 'T'},
                                                      {"CST_PIS", 'E', 'T'},
                                                      {"ID_CTI_PART", 'E', 'T'},
                                                      {"ID_CTI_FCP", 'E', 'T'},
                                                      {"STATUS", 'E', 'T'},
                                                      {"MARGEM_LB", 'E', 'D'},
                                                      {"MARGEM_LB_ATAC", 'E', 'D'},
                                                      {"ID_GRUPO", 'E', 'T'},
                                                      {"ID_CTI_CFE", 'E', 'T'},
                                                      {"ALIQINTERNA", 'E', 'D'},
                                                      {"CST_CFE", 'P', 'T'},
                                                      {"CSOSN_CFE", 'P', 'T'},
                                                      {"CONTROLA_LOTE_VENDA", 'P', 'T'},
                                                      {"BAIXA_LOTE_PDV", 'P', 'T'},
                                                      {"BAIXA_LOTE_NFV", 'P', 'T'},
                                                      {"IND_ESCALA", 'P', 'T'},
                                                      {"CNPJ_FABRICANTE", 'P', 'T'},
                                                      {"ICMS_EFETIVO_EST", 'P', 'D'},
                                                      {"CONSULTAR_IMENDES", 'P', 'T'},
                                                      {"COD_BENEF", 'P', 'T'},
                                                      {"COD_BENEF_CFE", 'P', 'T'},
                                                      {"QTD_MINIM", 'P', 'D'},
                                                      {"ID_MOTIVO_DESO", 'E', 'T'},
                                                      {"COD_BARRA", 'P', 'T'},
                                                      {"UNIDADE_MEDIDA_REF", 'P', 'T'},
                                                      {"QUANTIDADE_REF", 'P', 'D'},
                                                      {"ID_TRIBUTACAO", 'P', 'I'},
                                                      {"NAT_RECEITA", 'E', 'T'},
                                                      {"EXTIPI", 'P', 'I'},
                                                      {"UNI_MEDIDA", 'E', 'T'},
                                                      {"ID_TIPOITEM", 'E', 'T'},
                                                      {"ID_SUBGRUPO", 'E', 'T'},
                                                      {"ID_IDENTIFICADOR", 0, 'I'},
                                                      {"ID_ESTOQUE", 0, 'I'},
                                                      {"DESCRICAO", 0, 'T'},
                                                      {"TIPO_ITEM", 0, 'T'},
                                                      {"GRUPO", 0, 'T'},
                                                      {"SUBGRUPO", 0, 'T'}};
    return colunas;
}

// Builds the list of fields a user can pick. The title is the key by which Aplica and
// ListaConsulta find a field again, so titles have to be unique.
std::vector<TCampoMassa> CamposAlteracaoEmMassa(bool impressoraFiscalAtiva)
{
    // The words shown and the codes stored are paired by position: Sim is saved as S and Manual as
    // M.
    const QStringList simNao = {QStringLiteral("Sim"), QStringLiteral("Não")};
    const QStringList sn = {QStringLiteral("S"), QStringLiteral("N")};
    const QStringList autoManual = {QStringLiteral("Automática"), QStringLiteral("Manual")};
    const QStringList am = {QStringLiteral("A"), QStringLiteral("M")};
    // COD_BARRA has a single empty entry, so applying that field can do nothing but clear the bar
    // code.
    std::vector<TCampoMassa> campos = {
        Edicao("MVA", "MVA", true),
        Consulta("Taxa ICMS/ISS", "ID_CTI"),
        Consulta("CST NFe", "CST"),
        Consulta("CSOSN NFe", "CSOSN"),
        Consulta("CFOP ECF", "CFOP"),
        Edicao("NCM", "COD_NCM"),
        Edicao("% Comissão", "POR_COMISSAO"),
        Consulta("CFOP NF", "CFOP_NF"),
        Edicao("% COFINS", "COFINS"),
        Edicao("% PIS", "PIS"),
        Edicao("% IPI", "IPI", false,
               QStringLiteral(
                   "* Para os itens selecionados será limpado o Valor de IPI, mantendo apenas o % IPI.")),
        Edicao("Valor do IPI", "VLR_IPI", false,
               QStringLiteral(
                   "* Para os itens selecionados será limpado o % IPI, mantendo apenas o Valor de IPI.")),
        Consulta("CST COFINS", "CST_COFINS"),
        Consulta("CST PIS", "CST_PIS"),
        Consulta("CST IPI", "CST_IPI"),
        Consulta("CENQ", "CENQ"),
        Edicao("CEST", "COD_CEST"),
        Consulta("Taxa ICMS Partilha", "ID_CTI_PART"),
        Consulta("Taxa Fundo Combate Pobreza", "ID_CTI_FCP"),
        Lista("Status", "STATUS", {QStringLiteral("Ativo"), QStringLiteral("Inativo")},
              {QStringLiteral("A"), QStringLiteral("I")}),
        Edicao("% Lucro Bruto", "MARGEM_LB"),
        Consulta("Grupo", "ID_GRUPO"),
        Consulta("CST CFE", "CST_CFE"),
        Consulta("CSOSN CFE", "CSOSN_CFE"),
        Lista("Lote - Utiliza na venda", "CONTROLA_LOTE_VENDA", simNao, sn),
        Lista("Lote - Tipo de baixa ECF/NFCe", "BAIXA_LOTE_PDV", autoManual, am),
        Lista("Lote - Tipo de baixa Nota Fiscal", "BAIXA_LOTE_NFV", autoManual, am),
        Lista("Indicador Escala Relevante", "IND_ESCALA",
              {QString(), QStringLiteral("R-Relevante"), QStringLiteral("N-Não Relevante")},
              {QString(), QStringLiteral("R"), QStringLiteral("N")}),
        Edicao("CNPJ Fabricante Escala Não Relevante", "CNPJ_FABRICANTE"),
        Consulta("Taxa ICMS/ISS - CFe (NFCe/SAT/MFE)", "ID_CTI_CFE"),
        Edicao("% ICMS Efetivo", "ICMS_EFETIVO_EST"),
        Lista("Cad. Inteligente - Consultar", "CONSULTAR_IMENDES", simNao, sn),
        Edicao("Código do Benefício", "COD_BENEF"),
        Edicao("Código do Benefício CFE", "COD_BENEF_CFE"),
        Edicao("Quantidade Mínima", "QTD_MINIM", true),
        Edicao("% Lucro Atacado", "MARGEM_LB_ATAC"),
        Lista("Unidade de Medida Referência", "UNIDADE_MEDIDA_REF",
              {QString(), QStringLiteral("Grama"), QStringLiteral("Quilo"), QStringLiteral("Unidade"),
               QStringLiteral("Mililitro"), QStringLiteral("Litro"), QStringLiteral("Metro")},
              {QString(), QStringLiteral("G"), QStringLiteral("KG"), QStringLiteral("UN"),
               QStringLiteral("ML"), QStringLiteral("L"), QStringLiteral("M")}),
        Edicao("Quantidade Referência", "QUANTIDADE_REF", true),
        Edicao("Alíquota interna", "ALIQINTERNA"),
        Consulta("Motivo desoneração", "ID_MOTIVO_DESO"),
        Lista("Código de barras", "COD_BARRA", {QString()}, {QString()}),
        Consulta("Tipo de item", "ID_TIPOITEM"),
        Consulta("SubGrupo", "ID_SUBGRUPO"),
    };
    // Filled in by hand because no helper above produces this kind of control. Choosing it sets a
    // whole group of columns, not just ID_TRIBUTACAO.
    TCampoMassa indicador;
    indicador.titulo = QStringLiteral("Indicador de Tributação");
    indicador.coluna = QStringLiteral("ID_TRIBUTACAO");
    indicador.controle = TControleMassa::Indicador;
    campos.push_back(indicador);
    // The unit of measure is left out while a fiscal printer is active.
    if (!impressoraFiscalAtiva)
        campos.push_back(Consulta("Unidade de Medida", "UNI_MEDIDA"));
    // Sorted by title under the current locale, so the position of an entry in the list above has
    // no effect on the order returned.
    std::sort(campos.begin(), campos.end(), [](const TCampoMassa &a, const TCampoMassa &b) {
        return a.titulo.localeAwareCompare(b.titulo) < 0;
    });
    return campos;
}

// Returns null for an unknown title. The pointer stays valid for the rest of the program, since
// the static list is not changed after it is built.
const TCampoMassa *CampoAlteracaoEmMassa(const QString &titulo)
{
    // Built with false so that the list includes the unit of measure. Its title is therefore found
    // even when the caller's own list, built with an active printer, does not offer it.
    static const std::vector<TCampoMassa> todos = CamposAlteracaoEmMassa(false);
    for (const TCampoMassa &c : todos)
        if (c.titulo == titulo)
            return &c;
    return nullptr;
}

TAlteracaoEmMassa::TAlteracaoEmMassa(platform::db::Connection &conexao) : m_conexao(conexao) {}

// Replaces the rows with those of the given identifiers, in the order given. Unsaved changes in
// the old rows are lost.
void TAlteracaoEmMassa::Carrega(const QList<int> &identificadores)
{
    linhas.clear();
    atual = 0;
    // A single read-only transaction covers all the identifiers, so the statement is set up once
    // and run again with another ID.
    platform::db::Transaction t(m_conexao, platform::db::TransactionOptions::readOnlyCommitted());
    platform::db::Query q(m_conexao, &t);
    // The stock row is required, but the product row and the descriptions come through left joins,
    // so a product without them still loads with those columns empty. A null CONSULTAR_IMENDES is
    // read as S; as the original is then S too, applying Sim to it counts as no change and leaves
    // the null in place.
    q.setSql(QStringLiteral(
        "select tei.ID_IDENTIFICADOR, tes.ID_ESTOQUE, tes.DESCRICAO, tit.DESCRICAO as TIPO_ITEM, tep.MVA, "
        "tes.ID_CTI, "
        "tep.CST, tep.CSOSN, tep.CST_CFE, tep.CSOSN_CFE, tes.CFOP, tep.COD_NCM, tes.POR_COMISSAO, "
        "tes.CFOP_NF, "
        "tes.COFINS, tes.PIS, tep.IPI, tep.VLR_IPI, tes.CST_COFINS, tes.CST_PIS, tep.CST_IPI, tep.CENQ, "
        "tep.COD_CEST, "
        "tes.ID_CTI_PART, tes.ID_CTI_FCP, tes.STATUS, tes.MARGEM_LB, tes.ID_GRUPO, grp.DESCRICAO as GRUPO, "
        "tep.CONTROLA_LOTE_VENDA, tep.BAIXA_LOTE_PDV, tep.BAIXA_LOTE_NFV, tep.IND_ESCALA, "
        "tep.CNPJ_FABRICANTE, "
        "tes.ID_CTI_CFE, tep.ICMS_EFETIVO_EST, coalesce(tep.CONSULTAR_IMENDES, 'S') as CONSULTAR_IMENDES, "
        "tes.ALIQINTERNA, tes.ID_MOTIVO_DESO, tep.COD_BARRA, tes.MARGEM_LB_ATAC, tep.UNIDADE_MEDIDA_REF, "
        "tep.QUANTIDADE_REF, tep.ID_TRIBUTACAO, tep.EXTIPI, tes.UNI_MEDIDA, tes.ID_TIPOITEM, "
        "tes.ID_SUBGRUPO, "
        "sub.DESCRICAO as SUBGRUPO, tes.NAT_RECEITA "
        "from TB_EST_IDENTIFICADOR tei join TB_ESTOQUE tes on tes.ID_ESTOQUE = tei.ID_ESTOQUE "
        "left join TB_EST_PRODUTO tep on tep.ID_IDENTIFICADOR = tei.ID_IDENTIFICADOR "
        "left join TB_EST_TIPO_ITEM_SIS tit on tit.ID_TIPOITEM = tes.ID_TIPOITEM "
        "left join TB_EST_GRUPO grp on grp.ID_GRUPO = tes.ID_GRUPO "
        "left join TB_EST_SUBGRUPO sub on sub.ID_SUBGRUPO = tes.ID_SUBGRUPO "
        "where tei.ID_IDENTIFICADOR = :ID"));
    for (int id : identificadores) {
        q.param(QStringLiteral("ID")).setInteger(id);
        q.open();
        // An identifier that is not found is skipped without a message, so linhas can be shorter
        // than the list passed in.
        if (!q.eof()) {
            TLinhaMassa l;
            for (int i = 0; i < q.fieldCount(); ++i) {
                const platform::db::Field f = q.field(i);
                // Upper case matches the names in the column table, which the later lookups
                // compare exactly.
                const QString nome = f.name().toUpper();
                QString v;
                // Null is loaded as an empty text, and Gravar turns an empty text back into null,
                // so the two states are one for this class. Decimals go through Plano to match the
                // spelling Aplica produces.
                if (!f.isNull())
                    v = EhDecimal(nome) ? Plano(f.asCurrency()) : f.asString().trimmed();
                l.valores.insert(nome, v);
            }
            // Not filled by the opener: they show empty and are written only when an apply sets them.
            l.valores.insert(QStringLiteral("COD_BENEF"), QString());
            l.valores.insert(QStringLiteral("COD_BENEF_CFE"), QString());
            l.valores.insert(QStringLiteral("QTD_MINIM"), QString());
            // Taken after all keys are filled, as this copy is what Gravar compares against. A key
            // added to one side only would look like a change as soon as it held text.
            l.originais = l.valores;
            linhas.push_back(l);
        }
        q.close();
    }
    t.commit();
}

// Returns key, text and ISS base for each choice of a lookup field. The result is empty for an
// unknown title, for a column without a lookup, and when the subgroup rule below refuses.
std::vector<TEscolhaMassa> TAlteracaoEmMassa::ListaConsulta(const QString &titulo)
{
    const TCampoMassa *campo = CampoAlteracaoEmMassa(titulo);
    std::vector<TEscolhaMassa> r;
    if (!campo)
        return r;
    const QString &c = campo->coluna;
    QString sql;
    // Set for the rate query alone, the one that has a third column to read.
    bool taxa = false;
    if (c == QLatin1String("ID_CTI") || c == QLatin1String("ID_CTI_CFE") ||
        c == QLatin1String("ID_CTI_PART") || c == QLatin1String("ID_CTI_FCP")) {
        // BASE_ISS goes along with the choice because Aplica uses it to match a rate to goods or
        // services; a null base counts as 0.
        sql = QStringLiteral(
            "select ID_CTI, DESCRICAO, coalesce(BASE_ISS, 0) from TB_TAXA_UF order by DESCRICAO desc");
        taxa = true;
    } else if (c == QLatin1String("CST") || c == QLatin1String("CST_CFE")) {
        sql = QStringLiteral("select CST, CST || ' - ' || DESCRICAO from TB_CST_SIS order by CST");
    } else if (c == QLatin1String("CSOSN") || c == QLatin1String("CSOSN_CFE")) {
        sql = QStringLiteral("select CSOSN, CSOSN || ' - ' || DESCRICAO from TB_CSOSN_SIS order by CSOSN");
    } else if (c == QLatin1String("CFOP") || c == QLatin1String("CFOP_NF")) {
        // Limits both CFOP fields to codes beginning with 5, the outgoing operations within the
        // state.
        sql = QStringLiteral(
            "select CFOP, CFOP || ' - ' || DESCRICAO from TB_CFOP_SIS where CFOP starting with '5' "
            "order by CFOP");
    } else if (c == QLatin1String("CST_COFINS") || c == QLatin1String("CST_PIS") ||
               c == QLatin1String("CST_IPI")) {
        // The table name follows from the column: CST_PIS reads from TB_CST_PIS_SIS. This works
        // because the column comes from the fixed field list and not from typed text.
        const QString tabela = QStringLiteral("TB_") + c + QStringLiteral("_SIS");
        sql = QStringLiteral("select %1, %1 || ' - ' || DESCRICAO from %2 order by %1").arg(c, tabela);
    } else if (c == QLatin1String("CENQ")) {
        sql = QStringLiteral("select CENQ, CENQ || ' - ' || DESCRICAO from TB_CENQ_IPI_SIS order by CENQ");
    } else if (c == QLatin1String("ID_GRUPO")) {
        sql = QStringLiteral("select ID_GRUPO, DESCRICAO from TB_EST_GRUPO order by DESCRICAO");
    } else if (c == QLatin1String("ID_SUBGRUPO")) {
        // A subgroup belongs to a group, so the loaded rows must agree on one. Rows without a
        // group are ignored: groups 3, 3 and blank give the list for group 3, while 3 and 5 give a
        // message and no list. The rows counted are all those loaded, selected or not.
        QStringList grupos;
        for (const TLinhaMassa &l : linhas)
            if (!l.valor(QStringLiteral("ID_GRUPO")).isEmpty() &&
                !grupos.contains(l.valor(QStringLiteral("ID_GRUPO"))))
                grupos << l.valor(QStringLiteral("ID_GRUPO"));
        if (grupos.size() > 1) {
            shared::CaixaMensagem(
                QStringLiteral("Existem registros com codigo de Grupos diferentes, Só é possível "
                               "replicar o SubGrupo para registros com Grupos iguais."),
                QStringLiteral("Atenção"), platform::MbOk | platform::MbIconInformation);
            return r;
        }
        if (grupos.isEmpty()) {
            shared::CaixaMensagem(
                QStringLiteral("Nenhum grupo cadastrado, não é possível replicar SubGrupo."),
                QStringLiteral("Atenção"), platform::MbOk | platform::MbIconInformation);
            return r;
        }
        // Kept for the GRUPO parameter, which is bound once the query below has its text.
        sGrupo = grupos.first();
        sql = QStringLiteral("select ID_SUBGRUPO, DESCRICAO from TB_EST_SUBGRUPO where ID_GRUPO = :GRUPO "
                             "order by DESCRICAO");
    } else if (c == QLatin1String("ID_MOTIVO_DESO")) {
        sql = QStringLiteral(
            "select ID_MOTIVO_DESO, ID_MOTIVO_DESO || ' - ' || DESCRICAO from TB_MOTIVO_DESO_SIS "
            "order by ID_MOTIVO_DESO");
    } else if (c == QLatin1String("ID_TRIBUTACAO")) {
        sql =
            QStringLiteral("select ID_TRIBUTACAO, DESCRICAO from TB_INDICADOR_TRIBUTACAO where STATUS = 'A' "
                           "order by DESCRICAO");
    } else if (c == QLatin1String("UNI_MEDIDA")) {
        // Offers active units whose factor is 1. An empty description is replaced by an empty text
        // because joining a null would make the whole label null.
        sql = QStringLiteral("select UNIDADE, coalesce(DESCRICAO, '') || ' ' || UNIDADE || ' ' || "
                             "cast(cast(CONVERSOR as integer) as varchar(10)) "
                             "from TB_UNI_MEDIDA where STATUS = 'A' and CONVERSOR = 1 order by UNIDADE");
    } else if (c == QLatin1String("ID_TIPOITEM")) {
        // Type 9, the value held by kServico, is not offered. Aplica in turn leaves the type of
        // service rows alone.
        sql = QStringLiteral("select ID_TIPOITEM, DESCRICAO from TB_EST_TIPO_ITEM_SIS where ID_TIPOITEM <> 9 "
                             "order by DESCRICAO");
    } else {
        return r;
    }
    platform::db::Query q(m_conexao);
    q.setSql(sql);
    // The subgroup query is the one text with this parameter, so the test spares the other lookups
    // from binding it.
    if (q.hasParam(QStringLiteral("GRUPO")))
        q.param(QStringLiteral("GRUPO")).setString(sGrupo);
    // Keys and texts are trimmed so that padding from fixed-width columns does not reach the rows,
    // where it would count as a change. Lookups without an ISS base report it as zero.
    for (q.open(); !q.eof(); q.next())
        r.push_back({q.field(0).asString().trimmed(), q.field(1).asString().trimmed(),
                     taxa ? q.field(2).asCurrency() : Currency()});
    return r;
}

// Checks the input first and touches rows only after all checks pass, so a refusal leaves the
// values as they were. A true result means the rows in memory changed; the database is not written
// until Gravar.
bool TAlteracaoEmMassa::Aplica(const QString &titulo, const QString &textoBruto,
                               const std::optional<TEscolhaMassa> &escolha)
{
    const TCampoMassa *campo = titulo.isEmpty() ? nullptr : CampoAlteracaoEmMassa(titulo);
    // Cleared on entry so that a focus request from an earlier refusal does not survive. The
    // refusals that need one set it again.
    focoRecusa = Foco::Nenhum;
    if (!campo) {
        // This refusal shows in the status line alone, without a message box.
        statusLinha = QStringLiteral("Selecione um campo a ser alterado.");
        return false;
    }
    const QString &coluna = campo->coluna;
    // Clearing CENQ is normally allowed. It is refused once Gravar has stopped on a row that has a
    // CST IPI but no CENQ, and stays refused until a later Gravar finds a marked row that passes
    // that check.
    if (coluna == QLatin1String("CENQ") && !escolha && FVerificaCENQ) {
        focoRecusa = Foco::Consulta;
        shared::MostraMensagem(QStringLiteral("Informe o conteúdo do CENQ."),
                               platform::MessageKind::Information);
        return false;
    }
    // An indicator leaves here because it sets many columns and asks for confirmation itself.
    // Without a choice, the comma expression shows the message and yields false.
    if (campo->controle == TControleMassa::Indicador)
        return escolha ? AplicaIndicadorTributacao(escolha->chave.toInt())
                       : (shared::MostraMensagem(QStringLiteral("Nenhuma opção selecionada!"),
                                                 platform::MessageKind::Information),
                          false);

    const QString texto = textoBruto.trimmed();
    // Returns false so that a check can show its warning and refuse in one statement.
    const auto aviso = [](const QString &m) {
        shared::MostraMensagem(m, platform::MessageKind::Warning);
        return false;
    };
    if (campo->controle == TControleMassa::Edicao) {
        // An empty NCM passes and clears the column; otherwise it needs 8 characters, or 00 for
        // what is not a product.
        if (coluna == QLatin1String("COD_NCM") && !texto.isEmpty() && texto.size() != 8 &&
            texto != QLatin1String("00"))
            return aviso(QStringLiteral("NCM deve possuir 8 dígitos ou \"00\" se não for um produto."));
        // Catches what the length check lets through: 1234567A has 8 characters but is refused
        // here.
        if (coluna == QLatin1String("COD_NCM") && !texto.isEmpty() && shared::ApenasNumeros(texto) != texto) {
            focoRecusa = Foco::Conteudo;
            return aviso(QStringLiteral("Número inválido."));
        }
        // Checks the length alone; that the 7 characters are digits is checked in Gravar.
        if (coluna == QLatin1String("COD_CEST") && !texto.isEmpty() && texto.size() != 7)
            return aviso(QStringLiteral("CEST deve possuir 7 dígitos."));
        // Applies to any typed field whose text reads as a number. Text that is no number passes
        // on to the later steps.
        if (const auto n = Decimal(texto); n && *n < Currency())
            return aviso(QStringLiteral("Este campo não pode aceitar valor negativo."));
        // A CPF could pass the validation too, so the length of the masked form decides: a CNPJ
        // such as 00.000.000/0000-00 has 18 characters, a masked CPF 14.
        if (coluna == QLatin1String("CNPJ_FABRICANTE") && !texto.isEmpty() &&
            (!shared::ValidaCnpjCpf(shared::ApenasNumeros(texto)) ||
             shared::MascaraCnpjCpf(shared::ApenasNumeros(texto)).size() != 18)) {
            focoRecusa = Foco::Conteudo;
            return aviso(QStringLiteral("CNPJ inválido."));
        }
        if (coluna == QLatin1String("COD_BENEF") && !texto.isEmpty() &&
            (texto.size() < 8 || texto.size() > 10))
            return aviso(QStringLiteral("Código do benefício deve possuir entre 8 e 10 caracteres"));
        if (coluna == QLatin1String("COD_BENEF_CFE") && !texto.isEmpty() &&
            (texto.size() < 8 || texto.size() > 10))
            return aviso(QStringLiteral("Código do benefício CFE deve possuir entre 8 e 10 caracteres"));
        // Unlike the other typed fields, this one must hold a number, so an empty text is refused
        // and the column cannot be cleared here.
        if (coluna == QLatin1String("QTD_MINIM")) {
            const auto n = Decimal(texto);
            if (!n) {
                shared::MostraMensagem(QStringLiteral("\"%1\" não é um valor numérico válido.").arg(texto),
                                       platform::MessageKind::Error);
                return false;
            }
            // fromRaw counts in units of 1/Scale, so multiplying by Scale makes the upper limit
            // 999999999 whole units. The LL suffix keeps the product in 64 bits.
            if (*n > Currency::fromRaw(999999999LL * Currency::Scale) ||
                *n < Currency::fromRaw(-99999999LL * Currency::Scale)) {
                focoRecusa = Foco::LimpaConteudo;
                return aviso(QStringLiteral("Campo %1 inválido.").arg(QStringLiteral("Quantidade Mínima")));
            }
        }
    }
    // The item type cannot be cleared. This check is also what allows the ID_TIPOITEM branch below
    // to use escolha without testing it.
    if (coluna == QLatin1String("ID_TIPOITEM") && !escolha)
        return aviso(QStringLiteral("O campo tipo de item é obrigatório, informe um valor."));

    // With nothing selected, the current row is taken. The range test matters for an empty list,
    // where atual is 0 but no row exists. The row stays selected afterwards.
    if (std::none_of(linhas.begin(), linhas.end(), [](const TLinhaMassa &l) { return l.selecionada; }) &&
        atual >= 0 && atual < int(linhas.size()))
        linhas[size_t(atual)].selecionada = true;

    for (TLinhaMassa &l : linhas) {
        if (!l.selecionada)
            continue;
        // Marks the row for the checks in Gravar even if a rule below leaves its value unchanged,
        // as when a goods rate meets a service row.
        l.massUpdated = 1;
        auto &v = l.valores;
        switch (campo->controle) {
        case TControleMassa::Lista: {
            // The match is on the exact shown text. An entry that is not in the list gives -1 and
            // clears the column.
            const int i = campo->entradas.indexOf(texto);
            v[coluna] = i >= 0 ? campo->valores.at(i) : QString();
            break;
        }
        case TControleMassa::Edicao:
            // Stores decimals in the spelling Carrega uses, so 5,50 becomes 5.5. A text that is
            // not a number clears the column.
            if (EhDecimal(coluna)) {
                const auto n = Decimal(texto);
                v[coluna] = n ? Plano(*n) : QString();
            } else if (coluna == QLatin1String("CNPJ_FABRICANTE") && !texto.isEmpty()) {
                // Stored with its mask, whether or not the user typed the punctuation.
                v[coluna] = shared::MascaraCnpjCpf(shared::ApenasNumeros(texto));
            } else {
                v[coluna] = texto;
            }
            // A product carries IPI either as an amount or as a percentage, so setting one clears
            // the other. This also happens when the applied text is empty, which leaves both
            // blank.
            if (coluna == QLatin1String("VLR_IPI"))
                v[QStringLiteral("IPI")].clear();
            if (coluna == QLatin1String("IPI"))
                v[QStringLiteral("VLR_IPI")].clear();
            break;
        case TControleMassa::Consulta:
            // A rate with a zero ISS base fits goods and one with a positive base fits services.
            // On a mixed selection, a rate with base 0 changes the goods rows and skips the
            // service rows without a message. Clearing applies to both kinds.
            if (coluna == QLatin1String("ID_CTI") || coluna == QLatin1String("ID_CTI_CFE")) {
                if (!escolha)
                    v[coluna].clear();
                else if ((escolha->baseIss.isZero() && !l.servico()) ||
                         (escolha->baseIss > Currency() && l.servico()))
                    v[coluna] = escolha->chave;
            } else if (coluna == QLatin1String("ID_CTI_PART") || coluna == QLatin1String("ID_CTI_FCP")) {
                // These two rates are set on goods rows alone and with a zero ISS base, but an
                // empty choice clears them on service rows as well.
                if (!escolha)
                    v[coluna].clear();
                else if (escolha->baseIss.isZero() && !l.servico())
                    v[coluna] = escolha->chave;
            } else if (coluna == QLatin1String("ID_GRUPO")) {
                // The description is changed along with the key so that the row shows the new
                // group; GRUPO itself is not written to the database.
                v[QStringLiteral("ID_GRUPO")] = escolha ? escolha->chave : QString();
                v[QStringLiteral("GRUPO")] = escolha ? escolha->texto : QString();
            } else if (coluna == QLatin1String("ID_TIPOITEM")) {
                if (!l.servico()) {
                    v[QStringLiteral("ID_TIPOITEM")] = escolha->chave;
                    v[QStringLiteral("TIPO_ITEM")] = escolha->texto;
                }
            } else if (coluna == QLatin1String("ID_SUBGRUPO")) {
                // A row without a group keeps its old subgroup, since a subgroup has meaning only
                // within its group.
                if (!v.value(QStringLiteral("ID_GRUPO")).isEmpty()) {
                    v[QStringLiteral("ID_SUBGRUPO")] = escolha ? escolha->chave : QString();
                    v[QStringLiteral("SUBGRUPO")] = escolha ? escolha->texto : QString();
                }
            } else {
                v[coluna] = escolha ? escolha->chave : QString();
            }
            break;
        // Indicators were handled near the top; the case is here so that the switch names all the
        // controls.
        case TControleMassa::Indicador:
            break;
        }
    }
    statusLinha =
        QStringLiteral("Alteração aplicada aos itens selecionados. Clique em \"Gravar\" para efetivar a "
                       "gravação.");
    return true;
}

// Copies the tax settings of one indicator into the selected rows after the user confirms. A
// setting the indicator leaves empty keeps the row's present value. Like Aplica, it changes memory
// only and leaves the saving to Gravar.
bool TAlteracaoEmMassa::AplicaIndicadorTributacao(int idTributacao)
{
    // Also catches a key that is not a number, which Aplica's toInt turns into 0.
    if (idTributacao <= 0) {
        shared::MostraMensagem(QStringLiteral("Nenhuma opção selecionada!"),
                               platform::MessageKind::Information);
        return false;
    }
    // Asked before the indicator is read and before any row is marked, so answering no leaves
    // everything as it was.
    if (shared::CaixaMensagem(
            QStringLiteral("Deseja atualizar os dados de tributos com as configurações do Indicador "
                           "selecionado? \r\r\nA informação anterior será removida para que a nova "
                           "seja aplicada.\r\r\nApós a gravação, não será possível reverter a "
                           "configuração."),
            QStringLiteral("Atenção"), platform::MbYesNo | platform::MbIconQuestion) != platform::AnswerYes)
        return false;
    // Read once before the loop, so all the selected rows receive the same settings.
    TIndicadorTributacao ind(m_conexao);
    ind.idTributacao = idTributacao;
    ind.consulta();
    // True only for text that parses, which is what makes the unchecked use of Decimal's result
    // below valid.
    const auto maiorQueZero = [](const QString &t) {
        const auto n = Decimal(t);
        return n && *n > Currency();
    };
    // Same fallback to the current row as in Aplica.
    if (std::none_of(linhas.begin(), linhas.end(), [](const TLinhaMassa &l) { return l.selecionada; }) &&
        atual >= 0 && atual < int(linhas.size()))
        linhas[size_t(atual)].selecionada = true;
    for (TLinhaMassa &l : linhas) {
        if (!l.selecionada)
            continue;
        // Rows changed through an indicator go through the save's checks like any other.
        l.massUpdated = 1;
        auto &v = l.valores;
        v[QStringLiteral("ID_TRIBUTACAO")] = QString::number(ind.idTributacao);
        // Skips empty settings, so an indicator without a CST_CFE, for example, does not wipe the
        // one in the row.
        const auto copia = [&](const char *coluna, const QString &valor) {
            if (!valor.isEmpty())
                v[QString::fromLatin1(coluna)] = valor;
        };
        copia("ID_CTI", ind.idCtiContrib);
        copia("ID_CTI_CFE", ind.idCtiNContrib);
        copia("CST", ind.CSTNFe);
        copia("CST_CFE", ind.CSTCFe);
        copia("CSOSN", ind.CSOSNNFe);
        copia("CSOSN_CFE", ind.CSOSNCFe);
        // A positive percentage clears the IPI amount, keeping the rule that only one of the two
        // is filled. With 0 or nothing in the indicator, both columns stay as they are.
        if (maiorQueZero(ind.IPI)) {
            v[QStringLiteral("IPI")] = Plano(*Decimal(ind.IPI));
            v[QStringLiteral("VLR_IPI")].clear();
        }
        copia("CST_IPI", ind.CSTIPI);
        copia("CENQ", ind.CENQ);
        // Zero is a value here and gets copied; only a negative number means that the indicator
        // has none. The rates around it treat zero as not set.
        if (ind.EXTIPI >= 0)
            v[QStringLiteral("EXTIPI")] = QString::number(ind.EXTIPI);
        if (maiorQueZero(ind.COFINS))
            v[QStringLiteral("COFINS")] = Plano(*Decimal(ind.COFINS));
        copia("CST_COFINS", ind.CSTCOFINS);
        if (maiorQueZero(ind.PIS))
            v[QStringLiteral("PIS")] = Plano(*Decimal(ind.PIS));
        copia("CST_PIS", ind.CSTPIS);
        // MVA is already a Currency, so it is compared directly and goes through Plano just for
        // the spelling.
        if (ind.MVA > Currency())
            v[QStringLiteral("MVA")] = Plano(ind.MVA);
        copia("CFOP", ind.CFOPPDV);
        copia("CFOP_NF", ind.CFOPNF);
        copia("ID_CTI_PART", ind.idCtiPartilha);
        copia("ID_CTI_FCP", ind.idCtiFCP);
        copia("IND_ESCALA", ind.IndEscala);
        copia("COD_BENEF_CFE", ind.CodBeneficioCFe);
        copia("COD_BENEF", ind.CodBeneficioNFe);
        if (ind.aliqInterna > Currency())
            v[QStringLiteral("ALIQINTERNA")] = Plano(ind.aliqInterna);
        if (ind.idMotivoDeso > 0)
            v[QStringLiteral("ID_MOTIVO_DESO")] = QString::number(ind.idMotivoDeso);
        copia("NAT_RECEITA", ind.NatReceita);
    }
    statusLinha =
        QStringLiteral("Alteração aplicada aos itens selecionados. Clique em \"Gravar\" para efetivar a "
                       "gravação.");
    return true;
}

// Works in two passes: all marked rows are checked before anything is written, then the changes go
// to the database in one transaction. The first problem stops the save with a message, so later
// rows are not examined until it is solved.
bool TAlteracaoEmMassa::Gravar(qint16 idFuncionario, const QString &build)
{
    const auto info = [](const QString &m) { shared::MostraMensagem(m, platform::MessageKind::Information); };
    const auto aviso = [](const QString &m) { shared::MostraMensagem(m, platform::MessageKind::Warning); };
    for (const TLinhaMassa &l : linhas) {
        // Rows not touched by an apply are not checked, so incomplete data already in the database
        // does not block saving the others.
        if (l.massUpdated == 0)
            continue;
        const auto v = [&](const char *c) { return l.valor(QString::fromLatin1(c)); };
        // Rounds to a whole number before comparing with zero: an IPI of 0.65 becomes 1 and needs
        // a CST, while 0.4 becomes 0 and does not.
        const auto inteiroNaoZero = [](const QString &t) {
            const auto n = Decimal(t);
            return n && std::nearbyint(n->toDouble()) != 0.0;
        };
        // Any text counts here, even 0, unlike the IPI checks below, which let a zero pass.
        if (!v("COFINS").isEmpty() && v("CST_COFINS").isEmpty()) {
            info(QStringLiteral("O Campo COFINS foi informado.\rInforme também o CST COFINS."));
            return false;
        }
        if (!v("PIS").isEmpty() && v("CST_PIS").isEmpty()) {
            info(QStringLiteral("O Campo PIS foi informado.\rInforme também o CST PIS."));
            return false;
        }
        if (inteiroNaoZero(v("IPI")) && v("CST_IPI").isEmpty()) {
            info(QStringLiteral("O Campo IPI foi informado.\rInforme também o CST IPI."));
            return false;
        }
        if (inteiroNaoZero(v("VLR_IPI")) && v("CST_IPI").isEmpty()) {
            info(QStringLiteral("O Campo VLR_IPI foi informado.\rInforme também o CST IPI."));
            return false;
        }
        // The flag outlasts this call: it makes Aplica refuse an empty CENQ, so the user cannot
        // answer this message by applying nothing.
        if (!v("CST_IPI").isEmpty() && v("CENQ").trimmed().isEmpty()) {
            FVerificaCENQ = true;
            aviso(QStringLiteral("Foi informado o campo CST IPI.\rInforme também o CENQ."));
            return false;
        }
        // Reached when this row has no CENQ problem, which lifts the block in Aplica again.
        FVerificaCENQ = false;
        // Checked here as well as in Aplica because a bad code may come from the database in a row
        // marked for another field.
        const QString cest = v("COD_CEST").trimmed();
        if (!cest.isEmpty() && cest.size() != 7) {
            aviso(QStringLiteral("O campo CEST deve conter 7 dígitos."));
            return false;
        }
        if (!cest.isEmpty() && shared::ApenasNumeros(cest) != cest) {
            aviso(QStringLiteral("O campo CEST deve conter apenas números."));
            return false;
        }
        // The manufacturer's CNPJ is required only with N; with R or an empty indicator it may
        // stay blank.
        if (v("IND_ESCALA").trimmed() == QLatin1String("N") && v("CNPJ_FABRICANTE").isEmpty()) {
            aviso(QStringLiteral(
                "Para produtos com indicador de escala não relevante, informe o CNPJ do fabricante."));
            return false;
        }
    }

    try {
        // If an exception leaves this block before the commit, the transaction goes out of scope
        // and the updates of all the rows are undone together.
        platform::db::Transaction t(m_conexao);
        // Goes through all the loaded rows, not just the marked ones. An unchanged row produces no
        // update but still passes through the key handling.
        for (const TLinhaMassa &l : linhas) {
            const int id = l.valor(QStringLiteral("ID_IDENTIFICADOR")).toInt();
            const int idEstoque = l.valor(QStringLiteral("ID_ESTOQUE")).toInt();
            // Called with 1 before the row's updates; the result is kept because it has to reflect
            // the state before they run.
            const bool chaveValida =
                shared::TrataChavePAFNaTransacao(m_conexao, t, QStringLiteral("E2"), id, 1);
            for (const TColunaMassa &c : ColunasAlteracaoEmMassa()) {
                // Skips columns without a table and those whose text is unchanged. A key missing
                // on both sides reads as empty twice and is skipped too.
                if (!c.tabela || l.valores.value(c.nome) == l.originais.value(c.nome))
                    continue;
                // One statement per changed column: a row with a new CST and a new CFOP runs two
                // updates, one on each table.
                platform::db::Query q(m_conexao, &t);
                // A column name cannot be a parameter, so it is inserted into the text from the
                // fixed table; the value is bound. A change to TB_ESTOQUE goes by ID_ESTOQUE and
                // so reaches all identifiers that share that stock row.
                q.setSql(
                    c.tabela == 'E'
                        ? QStringLiteral("update TB_ESTOQUE set %1 = :VALOR where ID_ESTOQUE = :ID")
                              .arg(c.nome)
                        : QStringLiteral("update TB_EST_PRODUTO set %1 = :VALOR where ID_IDENTIFICADOR = :ID")
                              .arg(c.nome));
                const QString valor = l.valores.value(c.nome);
                auto &p = q.param(QStringLiteral("VALOR"));
                // Empty text becomes NULL for all types. Decimal's result is used unchecked
                // because the 'D' columns are filled through Plano, both on loading and on
                // applying, so a text that is not empty parses.
                if (valor.isEmpty())
                    p.setNull();
                else if (c.tipo == 'D')
                    p.setCurrency(*Decimal(valor));
                else if (c.tipo == 'I')
                    p.setInteger(valor.toLongLong());
                else
                    p.setString(valor);
                q.param(QStringLiteral("ID")).setInteger(c.tabela == 'E' ? idEstoque : id);
                q.execute();
            }
            // The call with 2 follows the row's updates inside the same transaction, and only if
            // the call with 1 returned true before them.
            if (chaveValida)
                shared::TrataChavePAFNaTransacao(m_conexao, t, QStringLiteral("E2"), id, 2);
        }
        // The audit entry shares the transaction, so changes and entry are saved together. A false
        // result is turned into an exception to undo the updates as well.
        if (!shared::GravaAuditoria(m_conexao, QStringLiteral("Rotina de replicação de dados executada"),
                                    build, 11, idFuncionario, &t))
            throw std::runtime_error("auditoria");
        t.commit();
    } catch (const std::exception &) {
        // The user gets a general message, as the exception's own text is not passed on. The rows
        // keep their changes in memory, so saving can be tried again.
        info(QStringLiteral("Não foi possível gravar os dados."));
        return false;
    }
    info(QStringLiteral("Dados gravados com sucesso."));
    return true;
}

} // namespace tavil::backoffice
