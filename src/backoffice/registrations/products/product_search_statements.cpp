#include "backoffice/registrations/products/product_search_statements.h"

#include <stdexcept>

#include <QRegularExpression>

namespace tavil::backoffice::pesquisa_produtos {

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
//
// A "Contendo" word made only of letters and digits cannot reach across the blanks that join the stock
// description and the levels, so it is contained in the description with levels exactly when it is contained
// in one of them: given `palavrasNiveis` (the words that some grid level contains), the words no level holds
// are looked for in the stock description alone, without building the whole text for every identifier.
RamosDescricao RamosDescricaoProduto(TModoPesquisa modo, const QString &texto, Parametros &p,
                                     const QString &grupo, const std::optional<QSet<QString>> &palavrasNiveis)
{
    const QString extra = grupo.isEmpty() ? QString() : QStringLiteral(" and ") + grupo;
    if (modo == TModoPesquisa::Contendo && palavrasNiveis) {
        QStringList estoque, estoqueFonte, descricao, niveis;
        for (const QString &w : PalavrasPesquisa(texto)) {
            const QString palavra = p.texto(TextoPesquisa(w), 200);
            estoque << QStringLiteral("position(UPPER(%1) in TBE.DESC_PESQUISA) > 0").arg(palavra);
            estoqueFonte << QStringLiteral("position(%1 in TBE.DESC_PESQUISA) > 0")
                                .arg(p.maiusculoNoBloco(palavra, 200));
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
        const QString fonteEstoque = estoqueFonte.join(QStringLiteral(" and "));
        // When no level holds any of the words, a grid product is found by its stock description alone,
        // as any other product: the stock rows to read are those whose plain-text copy holds every word.
        if (niveis.isEmpty())
            return {{RamoDescricao(noEstoque + extra),
                     RamoDescricao(grade + QStringLiteral(" and ") + nosNiveis + extra)},
                    QLatin1Char('(') + fonteEstoque + QLatin1Char(')'),
                    true};
        return {{RamoDescricao(noEstoque + extra),
                 RamoDescricao(grade + QStringLiteral(" and ") + nosNiveis + extra)},
                QStringLiteral("((%1) or (%2 and exists (select 1 from TB_EST_IDENTIFICADOR EID%3 where "
                               "EID.ID_ESTOQUE = TBE.ID_ESTOQUE and %4)))")
                    .arg(fonteEstoque, grade, kJuncoesNiveis, nosNiveis)};
    }
    if (modo == TModoPesquisa::Contendo) {
        QStringList estoque, estoqueFonte;
        for (const QString &w : PalavrasPesquisa(texto)) {
            // CONTAINING upper-cases both sides; the copy is already upper case, so a plain search of the
            // upper-cased word finds the same rows with less work.
            const QString palavra = p.texto(TextoPesquisa(w), 200);
            estoque << QStringLiteral("position(UPPER(%1) in TBE.DESC_PESQUISA) > 0").arg(palavra);
            estoqueFonte << QStringLiteral("position(%1 in TBE.DESC_PESQUISA) > 0")
                                .arg(p.maiusculoNoBloco(palavra, 200));
        }
        if (estoque.isEmpty())
            estoque << QStringLiteral("1 = 1");
        if (estoqueFonte.isEmpty())
            estoqueFonte << QStringLiteral("1 = 1");
        const QString noEstoque = estoque.join(QStringLiteral(" and "));
        const QString nosNiveis = CondicaoTexto(kDescComNivel, modo, texto, p);
        return {
            {RamoDescricao(noEstoque + extra),
             RamoDescricao(QStringLiteral("TBE.GRADE_SERIE = 'G' and ") + nosNiveis + extra)},
            QStringLiteral("((%1) or (TBE.GRADE_SERIE = 'G' and exists (select 1 from TB_EST_IDENTIFICADOR "
                           "EID%2 where EID.ID_ESTOQUE = TBE.ID_ESTOQUE and %3)))")
                .arg(estoqueFonte.join(QStringLiteral(" and ")), kJuncoesNiveis, nosNiveis)};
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
// the order of the whole search (levels, then identifier). The rows come as the grid asks for them. With
// `fonteNaCopia` the descriptions are read from the narrow copy of the stock rows.
QString BlocoPorDescricao(const QString &colunas, const QHash<QString, QString> &calculadas,
                          const Parametros &p, const QString &fonte, bool navegaIndice,
                          const QStringList &ramosGrupo, QStringList condicoes, bool fonteNaCopia)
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
                          "%7"
                          "begin "
                          "%8"
                          "for select TBE.DESC_PESQUISA from %9 TBE where %3 order by %4 into :DG do "
                          "if (PG = 0 or DG is distinct from UG) then begin "
                          "PG = 1; UG = DG; "
                          "for %5 into %6 do suspend; "
                          "end "
                          "end")
        .arg(p.cabecalhoBloco(), saidas.join(QStringLiteral(", ")), fonte, ordem, porGrupo,
             destinos.join(QStringLiteral(", ")), p.declaracoesBloco(), p.atribuicoesBloco(),
             fonteNaCopia ? QStringLiteral("TB_ESTOQUE_PESQUISA") : QStringLiteral("TB_ESTOQUE"));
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

} // namespace tavil::backoffice::pesquisa_produtos
