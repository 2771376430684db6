#include "backoffice/registrations/products/product_search.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QVariant>

#include "platform/db/connection.h"
#include "platform/db/db_error.h"
#include "platform/db/query.h"
#include "shared/routines/text/documents.h"

namespace tavil::backoffice {

namespace {

using platform::dataset::ClientDataSet;

// The description with its grid levels: "DESCRIÇÃO - COR / TAMANHO", each level only when present.
const QString kDescComNivel = QStringLiteral("TRIM(TBE.DESCRICAO) || COALESCE(' - ' || TRIM(TN1.DESCRICAO), "
                                             "'') || COALESCE(' / ' || TRIM(TN2.DESCRICAO), '')");

// The promotional price of the identifier now; the procedure runs only for identifiers with a promotion.
const QString kPrecoPromocional =
    QStringLiteral("(select first 1 SPP.PRC_PROMOCIONAL from TB_ESTOQUE_PRECOS PRM left join "
                   "SP_PRECO_PROMOCIONAL(PRM.ID_IDENTIFICADOR) SPP on 1 = 1 where PRM.ID_IDENTIFICADOR = "
                   "EID.ID_IDENTIFICADOR)");

// Joins from the stock master to an identifier's goods row and grid levels.
const QString kJuncoesNiveis =
    QStringLiteral(" left join TB_EST_PRODUTO TEP on TEP.ID_IDENTIFICADOR = EID.ID_IDENTIFICADOR"
                   " left join TB_EST_PROD_NIVEL1 TN1 on TN1.ID_NIVEL1 = TEP.ID_NIVEL1"
                   " left join TB_EST_PROD_NIVEL2 TN2 on TN2.ID_NIVEL2 = TEP.ID_NIVEL2");

// Bound values of a statement being built.
class Parametros
{
public:
    QString texto(const QString &valor, int tamanho)
    {
        return add(valor, QStringLiteral("VARCHAR(%1)").arg(tamanho),
                   QStringLiteral("CAST(:%1 AS VARCHAR(%2))").arg(nome()).arg(tamanho));
    }
    QString inteiro(qint64 valor) { return add(valor, QStringLiteral("BIGINT"), QLatin1Char(':') + nome()); }
    void aplica(platform::db::Query &q) const
    {
        for (const auto &v : m_valores) {
            if (v.valor.typeId() == QMetaType::LongLong)
                q.param(v.nome).setInteger(v.valor.toLongLong());
            else
                q.param(v.nome).setString(v.valor.toString());
        }
    }
    // The input parameters of an EXECUTE BLOCK that hands every value on under its own name, so that the
    // body's markers (":P0"...) read them.
    QString cabecalhoBloco() const
    {
        QStringList d;
        for (const auto &v : m_valores)
            d << QStringLiteral("%1 %2 = :%1").arg(v.nome, v.tipo);
        return d.isEmpty() ? QString() : QLatin1Char('(') + d.join(QStringLiteral(", ")) + QLatin1Char(')');
    }

private:
    struct Valor
    {
        QString nome, tipo;
        QVariant valor;
    };
    QString nome() const { return QStringLiteral("P%1").arg(m_valores.size()); }
    QString add(const QVariant &v, const QString &tipo, const QString &marcador)
    {
        m_valores.push_back({nome(), tipo, v});
        return marcador;
    }
    std::vector<Valor> m_valores;
};

bool SoDigitos(const QString &texto)
{
    if (texto.isEmpty())
        return false;
    for (QChar c : texto)
        if (!c.isDigit())
            return false;
    return true;
}

// The text as a positive key of the database (32-bit), or nothing.
std::optional<qint64> Chave(const QString &texto)
{
    if (!SoDigitos(texto) || texto.size() > 10)
        return std::nullopt;
    const qint64 n = texto.toLongLong();
    if (n <= 0 || n > 2147483647)
        return std::nullopt;
    return n;
}

// The part of a description text that the stock description itself must start with: the text up to its
// first " - " (a level name may follow it).
QString InicioDescricao(const QString &texto)
{
    const int p = texto.indexOf(QStringLiteral(" - "));
    return p < 0 ? texto : texto.left(p);
}

// The condition on a text expression by mode (case and accents ignored).
QString CondicaoTexto(const QString &expressao, TModoPesquisa modo, const QString &texto, Parametros &p)
{
    const QString ci = QStringLiteral("(%1) COLLATE UNICODE_CI_AI").arg(expressao);
    if (modo == TModoPesquisa::Contendo) {
        QStringList partes;
        for (const QString &w : PalavrasPesquisa(texto))
            partes << QStringLiteral("%1 CONTAINING %2").arg(ci, p.texto(w, 200));
        return partes.isEmpty() ? QStringLiteral("1 = 1")
                                : QLatin1Char('(') + partes.join(QStringLiteral(" and ")) + QLatin1Char(')');
    }
    if (modo == TModoPesquisa::CampoInteiro)
        return QStringLiteral("%1 = %2").arg(ci, p.texto(texto, 200));
    return QStringLiteral("%1 STARTING WITH %2").arg(ci, p.texto(texto, 200));
}

// The identifiers whose stock row, description with levels or reference meet `condicao`, read from the
// stock rows first (outer joins keep that order, so the description's index leads).
QString RamoDescricao(const QString &condicao)
{
    return QStringLiteral(
               "select EID.ID_IDENTIFICADOR from TB_ESTOQUE TBE left join TB_EST_IDENTIFICADOR EID on "
               "EID.ID_ESTOQUE = TBE.ID_ESTOQUE%1 where EID.ID_IDENTIFICADOR is not null and %2")
        .arg(kJuncoesNiveis, condicao);
}

// The columns `colunas` of the candidate identifiers `candidatos` (a select of ID_IDENTIFICADOR): each
// candidate is read by its key, whatever the statistics of the tables say.
QString SobreCandidatos(const QString &colunas, const QString &candidatos, const QStringList &condicoes,
                        bool ordena)
{
    QString sql =
        QStringLiteral("select %1 from (%2) C "
                       "left join TB_EST_IDENTIFICADOR EID on EID.ID_IDENTIFICADOR = C.ID_IDENTIFICADOR "
                       "left join TB_ESTOQUE TBE on TBE.ID_ESTOQUE = EID.ID_ESTOQUE%3 "
                       "left join TB_EST_SERVICO ESS on ESS.ID_IDENTIFICADOR = EID.ID_IDENTIFICADOR "
                       "left join TB_UNI_MEDIDA UM on UM.UNIDADE = TBE.UNI_MEDIDA "
                       "where TBE.ID_ESTOQUE is not null")
            .arg(colunas, candidatos, kJuncoesNiveis);
    for (const QString &c : condicoes)
        sql += QStringLiteral(" and ") + c;
    if (ordena)
        sql += QStringLiteral(" order by TBE.DESC_PESQUISA, TN1.DESCRICAO COLLATE UNICODE_CI_AI, "
                              "TN2.DESCRICAO COLLATE UNICODE_CI_AI, EID.ID_IDENTIFICADOR");
    return sql;
}

// The identifiers whose description with levels ("DESCRIÇÃO - COR / TAMANHO") matches the text, as
// selects to unite (`ramos`), and `fonte`, a condition on the stock row (TBE) that the stock row of every
// one of them meets. The stock description is read in its plain-text copy DESC_PESQUISA (upper case, no
// accents): "Começando com" and "Campo inteiro" go through its index and look at the levels only when the
// text reaches them (a trimmed text holding neither " -" nor " /" cannot reach past the stock description);
// "Contendo" reads the stock rows alone and joins the levels only for grid products. `grupo`, when given,
// is one more condition of every select (the descriptions read in order, one at a time).
struct RamosDescricao
{
    QStringList ramos;
    QString fonte;
};
//
// A "Contendo" word made only of letters and digits cannot reach across the blanks that join the stock
// description and the levels, so it is contained in the description with levels exactly when it is contained
// in one of them: given `palavrasNiveis` (the words that some grid level contains), the words no level holds
// are looked for in the stock description alone, without building the whole text for every identifier.
RamosDescricao RamosDescricaoProduto(TModoPesquisa modo, const QString &texto, Parametros &p,
                                     const QString &grupo = QString(),
                                     const std::optional<QSet<QString>> &palavrasNiveis = std::nullopt)
{
    const QString extra = grupo.isEmpty() ? QString() : QStringLiteral(" and ") + grupo;
    if (modo == TModoPesquisa::Contendo && palavrasNiveis) {
        QStringList estoque, descricao, niveis;
        for (const QString &w : PalavrasPesquisa(texto)) {
            estoque << QStringLiteral("position(UPPER(%1) in TBE.DESC_PESQUISA) > 0")
                           .arg(p.texto(TextoPesquisa(w), 200));
            const QString m = p.texto(w, 200);
            const QString naDescricao =
                QStringLiteral("TBE.DESCRICAO COLLATE UNICODE_CI_AI CONTAINING %1").arg(m);
            if (palavrasNiveis->contains(w))
                niveis << QStringLiteral("(%1 or TN1.DESCRICAO COLLATE UNICODE_CI_AI CONTAINING %2 or "
                                         "TN2.DESCRICAO COLLATE UNICODE_CI_AI CONTAINING %2)")
                              .arg(naDescricao, m);
            else
                descricao << naDescricao;
        }
        const QString noEstoque = estoque.join(QStringLiteral(" and "));
        QString grade = QStringLiteral("TBE.GRADE_SERIE = 'G'");
        for (const QString &d : descricao)
            grade += QStringLiteral(" and ") + d;
        const QString nosNiveis =
            niveis.isEmpty() ? QStringLiteral("1 = 1") : niveis.join(QStringLiteral(" and "));
        return {{RamoDescricao(noEstoque + extra),
                 RamoDescricao(grade + QStringLiteral(" and ") + nosNiveis + extra)},
                QStringLiteral("((%1) or (%2 and exists (select 1 from TB_EST_IDENTIFICADOR EID%3 where "
                               "EID.ID_ESTOQUE = TBE.ID_ESTOQUE and %4)))")
                    .arg(noEstoque, grade, kJuncoesNiveis, nosNiveis)};
    }
    if (modo == TModoPesquisa::Contendo) {
        QStringList estoque;
        for (const QString &w : PalavrasPesquisa(texto))
            // CONTAINING upper-cases both sides; the copy is already upper case, so a plain search of the
            // upper-cased word finds the same rows with less work.
            estoque << QStringLiteral("position(UPPER(%1) in TBE.DESC_PESQUISA) > 0")
                           .arg(p.texto(TextoPesquisa(w), 200));
        if (estoque.isEmpty())
            estoque << QStringLiteral("1 = 1");
        const QString noEstoque = estoque.join(QStringLiteral(" and "));
        const QString nosNiveis = CondicaoTexto(kDescComNivel, modo, texto, p);
        return {
            {RamoDescricao(noEstoque + extra),
             RamoDescricao(QStringLiteral("TBE.GRADE_SERIE = 'G' and ") + nosNiveis + extra)},
            QStringLiteral("((%1) or (TBE.GRADE_SERIE = 'G' and exists (select 1 from TB_EST_IDENTIFICADOR "
                           "EID%2 where EID.ID_ESTOQUE = TBE.ID_ESTOQUE and %3)))")
                .arg(noEstoque, kJuncoesNiveis, nosNiveis)};
    }
    const bool alcancaNiveis = texto.contains(QStringLiteral(" -")) || texto.contains(QStringLiteral(" /"));
    const QString inicio = QStringLiteral("TBE.DESC_PESQUISA STARTING WITH %1")
                               .arg(p.texto(TextoPesquisa(InicioDescricao(texto)), 200));
    if (alcancaNiveis)
        return {{RamoDescricao(inicio + QStringLiteral(" and ") +
                               CondicaoTexto(kDescComNivel, modo, texto, p) + extra)},
                inicio};
    if (modo == TModoPesquisa::CampoInteiro) {
        const QString igual =
            QStringLiteral("TBE.DESC_PESQUISA = %1").arg(p.texto(TextoPesquisa(texto), 200));
        return {
            {RamoDescricao(inicio + QStringLiteral(" and ") + igual +
                           QStringLiteral(" and TN1.ID_NIVEL1 is null and TN2.ID_NIVEL2 is null") + extra)},
            igual};
    }
    return {{RamoDescricao(inicio + extra)}, inicio};
}

// The type of each returned column of a search block: a plain "T.COLUNA" column takes its table column's
// type; the computed ones are named in `calculadas`.
struct ColunaBloco
{
    QString expressao, nome, tipo;
};
std::vector<ColunaBloco> ColunasBloco(const QString &lista, const QHash<QString, QString> &calculadas)
{
    static const QHash<QString, QString> tabelas{
        {QStringLiteral("TBE"), QStringLiteral("TB_ESTOQUE")},
        {QStringLiteral("EID"), QStringLiteral("TB_EST_IDENTIFICADOR")},
        {QStringLiteral("TEP"), QStringLiteral("TB_EST_PRODUTO")},
        {QStringLiteral("ESS"), QStringLiteral("TB_EST_SERVICO")},
        {QStringLiteral("UM"), QStringLiteral("TB_UNI_MEDIDA")}};
    static const QRegularExpression simples(QStringLiteral("^([A-Z0-9_]+)\\.([A-Z0-9_]+)$"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression apelido(QStringLiteral("^(.*)\\s+as\\s+([A-Z0-9_]+)$"),
                                            QRegularExpression::CaseInsensitiveOption |
                                                QRegularExpression::DotMatchesEverythingOption);
    // The list cut at the commas outside parentheses and quotes.
    QStringList partes;
    int nivel = 0;
    bool aspas = false;
    QString atual;
    for (QChar c : lista) {
        if (c == QLatin1Char('\'')) {
            aspas = !aspas;
        } else if (!aspas && c == QLatin1Char('(')) {
            ++nivel;
        } else if (!aspas && c == QLatin1Char(')')) {
            --nivel;
        } else if (!aspas && nivel == 0 && c == QLatin1Char(',')) {
            partes << atual.trimmed();
            atual.clear();
            continue;
        }
        atual += c;
    }
    if (!atual.trimmed().isEmpty())
        partes << atual.trimmed();
    std::vector<ColunaBloco> colunas;
    for (const QString &parte : partes) {
        ColunaBloco c;
        c.expressao = parte;
        if (const auto m = apelido.match(parte); m.hasMatch()) {
            c.expressao = m.captured(1).trimmed();
            c.nome = m.captured(2).toUpper();
        }
        const auto m = simples.match(c.expressao);
        if (c.nome.isEmpty() && m.hasMatch())
            c.nome = m.captured(2).toUpper();
        if (c.expressao == QLatin1String("0"))
            c.tipo = QStringLiteral("INTEGER");
        else if (calculadas.contains(c.nome))
            c.tipo = calculadas.value(c.nome);
        else if (m.hasMatch() && tabelas.contains(m.captured(1).toUpper()))
            c.tipo = QStringLiteral("TYPE OF COLUMN %1.%2")
                         .arg(tabelas.value(m.captured(1).toUpper()), m.captured(2).toUpper());
        if (c.nome.isEmpty() || c.tipo.isEmpty())
            throw std::logic_error("search column without a known type");
        colunas.push_back(c);
    }
    return colunas;
}

// The first page of a description search without ordering every match: one EXECUTE BLOCK walks the stock
// descriptions that meet `fonte` in the order of their index and, for each description, returns the
// candidates `ramosGrupo` (selects of identifiers limited to the description in :DG) with their columns, in
// the order of the whole search (levels, then identifier). The rows come as the grid asks for them.
QString BlocoPorDescricao(const QString &colunas, const QHash<QString, QString> &calculadas,
                          const Parametros &p, const QString &fonte, bool navegaIndice,
                          const QStringList &ramosGrupo, QStringList condicoes)
{
    const auto cols = ColunasBloco(colunas, calculadas);
    QStringList saidas, destinos;
    for (const auto &c : cols) {
        saidas << QStringLiteral("%1 %2").arg(c.nome, c.tipo);
        destinos << QLatin1Char(':') + c.nome;
    }
    condicoes << QStringLiteral("TBE.DESC_PESQUISA is not distinct from :DG");
    const QString porGrupo =
        SobreCandidatos(colunas, ramosGrupo.join(QStringLiteral(" union ")), condicoes, true);
    // Without the index's order (a scan that finds few rows), the descriptions found are sorted.
    const QString ordem =
        navegaIndice ? QStringLiteral("TBE.DESC_PESQUISA") : QStringLiteral("TBE.DESC_PESQUISA || ''");
    return QStringLiteral("execute block %1 returns (%2) as "
                          "declare DG type of column TB_ESTOQUE.DESC_PESQUISA; "
                          "declare UG type of column TB_ESTOQUE.DESC_PESQUISA; "
                          "declare PG smallint = 0; "
                          "begin "
                          "for select TBE.DESC_PESQUISA from TB_ESTOQUE TBE where %3 order by %4 into :DG do "
                          "if (PG = 0 or DG is distinct from UG) then begin "
                          "PG = 1; UG = DG; "
                          "for %5 into %6 do suspend; "
                          "end "
                          "end")
        .arg(p.cabecalhoBloco(), saidas.join(QStringLiteral(", ")), fonte, ordem, porGrupo,
             destinos.join(QStringLiteral(", ")));
}

// True when one of the selects of identifiers finds a row (the keyed alternatives of a search).
bool AchaAlgum(platform::db::Connection &conexao, const QStringList &ramos, const Parametros &p)
{
    if (ramos.isEmpty())
        return false;
    platform::db::Query q(
        conexao, QStringLiteral("select first 1 1 from (%1) C").arg(ramos.join(QStringLiteral(" union "))));
    p.aplica(q);
    q.open();
    return !q.eof();
}

// For a "Contendo" text whose words are all letters and digits: the words that some grid level's
// description contains (case and accents ignored); nothing for any other text.
std::optional<QSet<QString>> PalavrasNosNiveis(platform::db::Connection &conexao, const QString &texto)
{
    const QStringList palavras = PalavrasPesquisa(texto);
    for (const QString &w : palavras)
        for (QChar c : w)
            if (!c.isLetterOrNumber())
                return std::nullopt;
    QSet<QString> nosNiveis;
    platform::db::Query q(
        conexao,
        QStringLiteral("select first 1 1 from RDB$DATABASE where exists (select 1 from "
                       "TB_EST_PROD_NIVEL1 where DESCRICAO COLLATE UNICODE_CI_AI CONTAINING "
                       "CAST(:W AS VARCHAR(200))) or exists (select 1 from TB_EST_PROD_NIVEL2 "
                       "where DESCRICAO COLLATE UNICODE_CI_AI CONTAINING CAST(:W AS VARCHAR(200)))"));
    for (const QString &w : palavras) {
        q.close();
        q.param(QStringLiteral("W")).setString(w);
        q.open();
        if (!q.eof())
            nosNiveis.insert(w);
    }
    return nosNiveis;
}

// The types of the computed columns of the searches.
const QHash<QString, QString> &ColunasCalculadas()
{
    static const QHash<QString, QString> tipos{
        {QStringLiteral("PRC_VENDA"), QStringLiteral("TYPE OF COLUMN TB_ESTOQUE.PRC_VENDA")},
        {QStringLiteral("PRC_PROMOCIONAL"), QStringLiteral("NUMERIC(18,4)")},
        {QStringLiteral("DESC_COM_NIVEL"), QStringLiteral("VARCHAR(130)")},
        {QStringLiteral("REFERENCIA"), QStringLiteral("TYPE OF COLUMN TB_EST_PRODUTO.REFERENCIA")},
        {QStringLiteral("QTD_TAMANHOS"), QStringLiteral("BIGINT")},
        {QStringLiteral("QTD_FICHA"), QStringLiteral("BIGINT")}};
    return tipos;
}

QString Maiusculo(const QString &s)
{
    return s.trimmed().toUpper();
}

QString ValorTexto(const ClientDataSet &cds, const QString &campo)
{
    auto *f = cds.findField(campo);
    return f ? f->asString() : QString();
}

void Abre(platform::dataset::Provider &dsp, ClientDataSet &cds, const QString &sql, const Parametros &p,
          int pacote)
{
    if (cds.active())
        cds.close();
    dsp.query().setSql(sql);
    p.aplica(dsp.query());
    cds.setCommandText(QString());
    cds.setPacketRecords(pacote);
    cds.open();
}

} // namespace

QStringList PalavrasPesquisa(const QString &texto)
{
    return texto.split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// --- TPesquisaPadrao

TPesquisaPadrao::TPesquisaPadrao(platform::db::Connection &conexao, QChar tipo)
    : ctipo_estoque(tipo), m_conexao(conexao), m_dsp(conexao)
{
    m_cds.objectName = QStringLiteral("cdsEstoque");
    m_cds.setProvider(&m_dsp);
}

TPesquisaPadrao::~TPesquisaPadrao()
{
    if (m_cds.active())
        m_cds.close();
}

QString TPesquisaPadrao::ultimaSql() const
{
    return m_dsp.query().sql();
}

void TPesquisaPadrao::montaProdutos(const QString &texto, TModoPesquisa modo)
{
    // The identifiers the text may name, each alternative through an index; the description with levels
    // is matched inside its own alternatives.
    const auto chave = Chave(texto);
    auto ramosChave = [&](Parametros &p) {
        QStringList ramos;
        if (chave)
            ramos << QStringLiteral("select ID_IDENTIFICADOR from TB_EST_IDENTIFICADOR where ID_ESTOQUE = %1")
                         .arg(p.inteiro(*chave));
        if (texto.size() <= 20)
            ramos << QStringLiteral("select ID_IDENTIFICADOR from TB_EST_PRODUTO where COD_BARRA = %1")
                         .arg(p.texto(texto, 20));
        if (texto.size() <= 30)
            ramos << QStringLiteral(
                         "select ID_IDENTIFICADOR from TB_EST_PRODUTO where UPPER(REFERENCIA) = %1")
                         .arg(p.texto(texto.toUpper(), 30));
        if (chave)
            ramos << QStringLiteral(
                         "select ID_IDENTIFICADOR from TB_EST_IDENTIFICADOR where ID_IDENTIFICADOR = %1")
                         .arg(p.inteiro(*chave));
        return ramos;
    };

    const QString colunas =
        QStringLiteral(
            "coalesce(%2, TBE.PRC_ATACADO, TBE.PRC_VENDA) as PRC_VENDA, %2 as PRC_PROMOCIONAL, "
            "TBE.PRC_ATACADO, TBE.PRC_VENDA as PRC_VAREJO, "
            "CAST(%1 AS VARCHAR(130)) as DESC_COM_NIVEL, "
            "TBE.ID_ESTOQUE, TBE.CST_PIS, TBE.CST_COFINS, TBE.PRC_CUSTO, TBE.ID_TIPOITEM, TBE.PIS, "
            "TBE.COFINS, "
            "TBE.GRADE_SERIE, TBE.ID_CTI, TBE.ID_CTI_CFE, TBE.DESCRICAO, TBE.UNI_MEDIDA, TBE.MARGEM_LB, "
            "TBE.POR_COMISSAO, TBE.CFOP, TBE.CFOP_NF, TBE.OBSERVACAO, EID.ID_IDENTIFICADOR, "
            "TEP.COD_BARRA, TEP.COD_NCM, TEP.QTD_ATUAL, TEP.MVA, TEP.IPI, TEP.VLR_IPI, TEP.CST_IPI, "
            "TEP.CSOSN, "
            "TEP.CST, TEP.QTD_RESERV, TEP.PRC_MEDIO, TEP.DESC_CMPL, TEP.EXTIPI, TEP.FCI, TEP.CENQ, "
            "ESS.ISS_ALIQ, ESS.COD_NBS, TBE.QTD_ATACADO, TEP.CONTROLA_LOTE_VENDA, TEP.BAIXA_LOTE_NFV, "
            "TEP.CST_CFE, TEP.CSOSN_CFE, TEP.REFERENCIA, TBE.ALIQINTERNA, TBE.STATUS, TBE.INFCOMPLEMENTAR, "
            "TBE.ID_MOTIVO_DESO, TEP.QTD_MINIM, TBE.CONTROLEESP, ESS.REFERENCIA as REFERENCIA_SERV, "
            "TBE.TP_PRC_ATACADO, TBE.ID_CTAPLA, TEP.CONTROLA_LOCAIS, TEP.COD_BENEF, TEP.COD_BENEF_CFE, "
            "TBE.COD_BENEF_CFOP ")
            .arg(kDescComNivel, kPrecoPromocional);
    const QStringList condicoes{QStringLiteral("TBE.STATUS = 'A'"),
                                QStringLiteral("coalesce(nullif(TEP.STATUS, ''), 'A') = 'A'")};
    // When no code names a product, the descriptions are read in order, a packet at a time.
    Parametros chaves;
    if (!AchaAlgum(m_conexao, ramosChave(chaves), chaves)) {
        Parametros p;
        const auto d = RamosDescricaoProduto(
            modo, texto, p, QStringLiteral("TBE.DESC_PESQUISA is not distinct from :DG"),
            modo == TModoPesquisa::Contendo ? PalavrasNosNiveis(m_conexao, texto) : std::nullopt);
        const QString sql = BlocoPorDescricao(colunas, ColunasCalculadas(), p,
                                              QStringLiteral("TBE.STATUS = 'A' and ") + d.fonte,
                                              modo != TModoPesquisa::Contendo, d.ramos, condicoes);
        Abre(m_dsp, m_cds, sql, p, registrosPorPacote);
        return;
    }
    Parametros p;
    QStringList ramos = ramosChave(p);
    ramos << RamosDescricaoProduto(modo, texto, p).ramos;
    Abre(m_dsp, m_cds, SobreCandidatos(colunas, ramos.join(QStringLiteral(" union ")), condicoes, true), p,
         registrosPorPacote);
}

void TPesquisaPadrao::montaClientes(const QString &texto, QString *textoAjustado)
{
    Parametros p;
    static const QRegularExpression naoDigito(QStringLiteral("\\D"));
    QString digitos = texto;
    digitos.remove(naoDigito);
    const int n = int(digitos.size());
    QString cond;
    if (n >= 1 && n <= 8 && texto.size() < 9 && !texto.contains(QLatin1Char(' '))) {
        cond = QStringLiteral("VCL.ID_CLIENTE = %1").arg(p.inteiro(digitos.toLongLong()));
        if (textoAjustado)
            *textoAjustado = digitos;
    } else if ((n == 9 || n == 10) && (texto.size() == 9 || texto.size() == 10)) {
        const QString fone = shared::FormataTelefoneExibicao(digitos);
        cond = QStringLiteral("(VCL.FONE_COMER = %1 or VCL.FONE_FAX = %2 or VCL.FONE_CELUL = %3)")
                   .arg(p.texto(fone, 20), p.texto(fone, 20), p.texto(fone, 20));
    } else if (n == 14) {
        cond = QStringLiteral("VCL.CNPJ = %1").arg(p.texto(shared::FormataCnpjCpf(digitos), 20));
    } else if (n == 11) {
        cond = QStringLiteral("VCL.CPF = %1").arg(p.texto(shared::FormataCnpjCpf(digitos), 20));
    } else {
        cond = CondicaoTexto(QStringLiteral("VCL.NOME"), modo, texto, p);
    }
    const QString sql = QStringLiteral("select VCL.*, "
                                       "case when coalesce(trim(VCL.END_NUMERO), '') <> '' then "
                                       "trim(coalesce(VCL.END_TIPO || ' ', '') || coalesce(VCL.END_LOGRAD, "
                                       "'') || ', ' || VCL.END_NUMERO || ' ' || "
                                       "coalesce(VCL.END_COMPLE, '')) "
                                       "else trim(coalesce(VCL.END_TIPO || ' ', '') || "
                                       "coalesce(VCL.END_LOGRAD, '') || ' ' || coalesce(VCL.END_COMPLE, '')) "
                                       "end as END_LOGRAD_COMPLETO, "
                                       "case when coalesce(trim(VCL.DDD_COMER), '') <> '' then "
                                       "trim(VCL.DDD_COMER) || ' ' || coalesce(VCL.FONE_COMER, '') "
                                       "else VCL.FONE_COMER end as FONE_COMER_COMPLETO "
                                       "from V_CLIENTES VCL where VCL.STATUS = 'A' and %1")
                            .arg(cond);
    Abre(m_dsp, m_cds, sql, p, registrosPorPacote);
}

bool TPesquisaPadrao::pesquisa(const QString &textoDigitado, QString *erro, QString *textoAjustado)
{
    const QString texto = textoDigitado.trimmed();
    if (textoAjustado)
        *textoAjustado = texto;
    if (texto.isEmpty())
        return true;
    try {
        if (ctipo_estoque == QLatin1Char('C'))
            montaClientes(texto, textoAjustado);
        else
            montaProdutos(texto, modo);
    } catch (const std::exception &e) {
        if (erro)
            *erro = QStringLiteral("Erro ao buscar.\r") + QString::fromUtf8(e.what()) + QStringLiteral("\r") +
                    QStringLiteral("Verifique os parâmetros de busca.");
        return false;
    }
    return true;
}

bool TPesquisaPadrao::identificaAtual(const QString &textoDigitado) const
{
    if (!m_cds.active() || m_cds.isEmpty())
        return false;
    const QString texto = Maiusculo(textoDigitado);
    if (ctipo_estoque == QLatin1Char('C')) {
        if (texto == Maiusculo(ValorTexto(m_cds, QStringLiteral("NOME"))) ||
            texto == ValorTexto(m_cds, QStringLiteral("ID_CLIENTE")) ||
            texto == ValorTexto(m_cds, QStringLiteral("FONE_COMER")) ||
            texto == ValorTexto(m_cds, QStringLiteral("FONE_FAX")))
            return true;
        const QString doc = shared::FormataCnpjCpf(texto);
        const QString cpf = ValorTexto(m_cds, QStringLiteral("CPF")).trimmed();
        const QString cnpj = ValorTexto(m_cds, QStringLiteral("CNPJ")).trimmed();
        return !doc.isEmpty() && ((!cpf.isEmpty() && doc == cpf) || (!cnpj.isEmpty() && doc == cnpj));
    }
    if (texto == Maiusculo(ValorTexto(m_cds, QStringLiteral("DESC_COM_NIVEL"))) ||
        texto == ValorTexto(m_cds, QStringLiteral("ID_ESTOQUE")) ||
        texto == ValorTexto(m_cds, QStringLiteral("COD_BARRA")).trimmed())
        return true;
    return texto == ValorTexto(m_cds, QStringLiteral("ID_IDENTIFICADOR")) &&
           !m_cds.fieldByName(QStringLiteral("PRC_VENDA")).asCurrency().isZero();
}

bool TPesquisaPadrao::escolhaAutomatica(const QString &texto)
{
    if (!m_cds.active() || m_cds.canFetchMore() || m_cds.recordCount() != 1)
        return false;
    m_cds.first();
    bselecionado = identificaAtual(texto);
    return bselecionado;
}

QString TPesquisaPadrao::textoAtual() const
{
    if (!m_cds.active() || m_cds.isEmpty())
        return QString();
    return Maiusculo(ValorTexto(m_cds, ctipo_estoque == QLatin1Char('C') ? QStringLiteral("NOME")
                                                                         : QStringLiteral("DESC_COM_NIVEL")));
}

bool TPesquisaPadrao::confereSaida(const QString &textoDigitado)
{
    const QString texto = Maiusculo(textoDigitado);
    if (texto.isEmpty())
        return false;
    if (m_cds.active() && !m_cds.isEmpty()) {
        const QString atual = textoAtual();
        if (atual == texto || (bselecionado && atual.contains(texto)))
            return true;
    }
    // One keyed query: the product whose whole description with levels, stock code, bar code, reference
    // or identifier is the text.
    const int pacote = registrosPorPacote;
    registrosPorPacote = 2;
    try {
        montaProdutos(texto, TModoPesquisa::CampoInteiro);
    } catch (const std::exception &) {
        registrosPorPacote = pacote;
        return false;
    }
    registrosPorPacote = pacote;
    if (m_cds.isEmpty())
        return false;
    m_cds.first();
    bselecionado = true;
    return true;
}

// --- TPesqProdutoConsulta

TPesqProdutoConsulta::TPesqProdutoConsulta(platform::db::Connection &conexao)
    : m_conexao(conexao), m_dsp(conexao)
{
    m_cds.objectName = QStringLiteral("qryConsulta");
    m_cds.setProvider(&m_dsp);
}

TPesqProdutoConsulta::~TPesqProdutoConsulta()
{
    if (m_cds.active())
        m_cds.close();
}

QString TPesqProdutoConsulta::ultimaSql() const
{
    return m_dsp.query().sql();
}

QString TPesqProdutoConsulta::RecusaTecla(QChar tecla)
{
    if (tecla == QLatin1Char('"') || tecla == QLatin1Char('\''))
        return QStringLiteral("Não é permitido digitar aspas.");
    return QString();
}

void TPesqProdutoConsulta::pesquisa(const QString &textoDigitado)
{
    executa(textoDigitado, 0);
}

void TPesqProdutoConsulta::executa(const QString &textoDigitado, int idExato)
{
    const QString texto = idExato > 0 ? QString() : textoDigitado.trimmed();
    Parametros p;
    QStringList cond;
    if (Apenas_Status_Ativo)
        cond << QStringLiteral("TBE.STATUS = 'A' and coalesce(nullif(TEP.STATUS, ''), 'A') = 'A'");
    if (Apenas_Tipo_Nenhum)
        cond << QStringLiteral("TBE.GRADE_SERIE = 'N'");
    if (!Tipos_Item.trimmed().isEmpty()) {
        QStringList tipos;
        for (const QString &t : Tipos_Item.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            bool ok = false;
            const int n = t.trimmed().toInt(&ok);
            if (!ok)
                throw std::invalid_argument("Tipos_Item must list item-type numbers");
            tipos << QString::number(n);
        }
        cond << QStringLiteral("TBE.ID_TIPOITEM in (%1)").arg(tipos.join(QLatin1Char(',')));
    }
    if (!SQLExtra.trimmed().isEmpty())
        cond << QLatin1Char('(') + SQLExtra + QLatin1Char(')');

    bool ordena = true;
    QString candidatos = QStringLiteral("select ID_IDENTIFICADOR from TB_EST_IDENTIFICADOR");
    // The descriptions read in order, a packet at a time (nothing to sort first): the source of the stock
    // rows and the candidates of one description.
    std::optional<RamosDescricao> porDescricao;
    Parametros pd;
    if (idExato > 0 || (SoDigitos(texto) && texto.size() <= 6)) {
        candidatos += QStringLiteral(" where ID_IDENTIFICADOR = %1")
                          .arg(p.inteiro(idExato > 0 ? idExato : texto.toLongLong()));
        ordena = false;
    } else if (texto.isEmpty()) {
        porDescricao = RamosDescricao{
            {QStringLiteral(
                "select EID.ID_IDENTIFICADOR from TB_ESTOQUE TBE join TB_EST_IDENTIFICADOR EID on "
                "EID.ID_ESTOQUE = TBE.ID_ESTOQUE where TBE.DESC_PESQUISA is not distinct from :DG")},
            QStringLiteral("1 = 1")};
    } else if (SoDigitos(texto) && texto.size() >= 7 && texto.size() <= 18) {
        candidatos = QStringLiteral("select ID_IDENTIFICADOR from TB_EST_PRODUTO where COD_BARRA = %1")
                         .arg(p.texto(texto, 20));
        ordena = false;
    } else {
        const TModoPesquisa modo =
            TipoBusca_Descr == TTipoBusca_Descr::bdescr_Comecando ? TModoPesquisa::ComecandoCom
            : TipoBusca_Descr == TTipoBusca_Descr::bdescr_Inteiro ? TModoPesquisa::CampoInteiro
                                                                  : TModoPesquisa::Contendo;
        // The reference as typed (case kept).
        auto ramoReferencia = [&](Parametros &pr) {
            QString ref;
            if (modo == TModoPesquisa::Contendo) {
                QStringList partes;
                for (const QString &w : PalavrasPesquisa(texto))
                    partes << QStringLiteral("position(%1 in coalesce(REFERENCIA, '')) > 0")
                                  .arg(pr.texto(w, 30));
                ref = partes.join(QStringLiteral(" and "));
            } else if (modo == TModoPesquisa::CampoInteiro) {
                ref = QStringLiteral("REFERENCIA = %1").arg(pr.texto(texto, 30));
            } else {
                ref = QStringLiteral("REFERENCIA STARTING WITH %1").arg(pr.texto(texto, 30));
            }
            return QStringLiteral("select ID_IDENTIFICADOR from TB_EST_PRODUTO where ") + ref;
        };
        Parametros pr;
        if (!Pesq_Referencia_Junto_Descricao || !AchaAlgum(m_conexao, {ramoReferencia(pr)}, pr)) {
            porDescricao = RamosDescricaoProduto(
                modo, texto, pd, QStringLiteral("TBE.DESC_PESQUISA is not distinct from :DG"),
                modo == TModoPesquisa::Contendo ? PalavrasNosNiveis(m_conexao, texto) : std::nullopt);
        } else {
            QStringList ramos = RamosDescricaoProduto(modo, texto, p).ramos;
            ramos << ramoReferencia(p);
            candidatos = ramos.join(QStringLiteral(" union "));
        }
    }
    const QString contagens = restauranteNovo
                                  ? QStringLiteral("(select count(*) from TB_EST_TAMANHO T where "
                                                   "T.ID_ESTOQUE = TBE.ID_ESTOQUE) as QTD_TAMANHOS, "
                                                   "(select count(*) from TB_EST_FICHATECNICA F where "
                                                   "F.ID_ESTOQUE = TBE.ID_ESTOQUE) as qtd_ficha ")
                                  : QStringLiteral("0 as QTD_TAMANHOS, 0 as qtd_ficha ");
    const QString colunas =
        QStringLiteral(
            "CAST(%1 AS VARCHAR(130)) as DESC_COM_NIVEL, EID.ID_IDENTIFICADOR, TBE.ID_ESTOQUE, "
            "TEP.COD_BARRA, TBE.DESCRICAO as PROD_SERV, coalesce(TEP.REFERENCIA, ESS.REFERENCIA) as "
            "REFERENCIA, TBE.STATUS, TEP.STATUS as STATUS_GRADE, TBE.GRADE_SERIE, TBE.ID_TIPOITEM, "
            "TBE.PRC_VENDA, TBE.PRC_CUSTO, TEP.QTD_ATUAL, TBE.UNI_MEDIDA, UM.VENDA_FRACIONADA, TEP.PESO, "
            "TBE.ID_CATEGORIA, %2")
            .arg(kDescComNivel, contagens);
    if (porDescricao) {
        const bool contendo = TipoBusca_Descr == TTipoBusca_Descr::bdescr_Contendo && !texto.isEmpty();
        QString fonte = porDescricao->fonte;
        if (Apenas_Status_Ativo)
            fonte = QStringLiteral("TBE.STATUS = 'A' and ") + fonte;
        Abre(m_dsp, m_cds,
             BlocoPorDescricao(colunas, ColunasCalculadas(), pd, fonte, !contendo, porDescricao->ramos, cond),
             pd, registrosPorPacote);
        return;
    }
    const QString sql = SobreCandidatos(colunas, candidatos, cond, ordena);
    Abre(m_dsp, m_cds, sql, p, registrosPorPacote);
}

bool TPesqProdutoConsulta::escolhe(const QString &textoDigitado) const
{
    if (!m_cds.active() || m_cds.canFetchMore() || m_cds.recordCount() != 1)
        return false;
    const QString texto = textoDigitado.trimmed();
    auto igualSemCaixa = [&](const QString &campo) {
        return texto.compare(ValorTexto(m_cds, campo).trimmed(), Qt::CaseInsensitive) == 0;
    };
    return igualSemCaixa(QStringLiteral("DESC_COM_NIVEL")) ||
           igualSemCaixa(QStringLiteral("ID_IDENTIFICADOR")) || igualSemCaixa(QStringLiteral("COD_BARRA")) ||
           (!ValorTexto(m_cds, QStringLiteral("REFERENCIA")).isEmpty() &&
            igualSemCaixa(QStringLiteral("REFERENCIA")));
}

bool TPesqProdutoConsulta::setItem(int idIdentificador)
{
    if (idIdentificador < 1) {
        if (m_cds.active())
            m_cds.close();
        return false;
    }
    executa(QString(), idIdentificador);
    return escolhe(QString::number(idIdentificador));
}

} // namespace tavil::backoffice
