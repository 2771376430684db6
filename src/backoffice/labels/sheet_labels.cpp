/*
 * Keeps the fixed catalogue of label sheets, works out where labels fall on the paper, and reads
 * and writes the settings stored per sheet in TB_ETIQUETA. The catalogue holds sizes and defaults;
 * the table holds the margins, font sizes and colour that can be changed. The model text is the
 * key that links the two. The geometry functions take their margins as arguments and touch no
 * database, while RestauraPadraoEtiqueta copies the catalogue's defaults over a stored row.
 */
#include "backoffice/labels/sheet_labels.h"

#include <algorithm>

#include "platform/db/query.h"
#include "platform/db/transaction.h"

namespace tavil::backoffice::labels {

using platform::db::Query;

namespace {

// Columns come before rows here, the reverse of the wording in the model text. Many neighbouring
// arguments are plain numbers, so a swapped pair in the catalogue compiles without notice.
TFolhaEtiqueta produto(const char *modelo, const char *chave, int colunas, int linhas, double larguraPapel,
                       double alturaPapel, double larguraEtiqueta, double alturaEtiqueta, double espaco,
                       double margemSuperior, double margemEsquerda, int codigo, int impressao, int prazo,
                       int preco, const char *cor)
{
    TFolhaEtiqueta f;
    f.tipo = TTipoFolha::Produto;
    f.modelo = QString::fromUtf8(modelo);
    f.chave = QString::fromLatin1(chave);
    f.colunas = colunas;
    f.linhas = linhas;
    f.larguraPapel = larguraPapel;
    f.alturaPapel = alturaPapel;
    f.larguraEtiqueta = larguraEtiqueta;
    f.alturaEtiqueta = alturaEtiqueta;
    f.espacoColunas = espaco;
    f.margemSuperior = margemSuperior;
    f.margemEsquerda = margemEsquerda;
    f.tamanhoCodigo = codigo;
    f.tamanhoImpressao = impressao;
    f.tamanhoPrazo = prazo;
    f.tamanhoPreco = preco;
    f.cor = QString::fromLatin1(cor);
    return f;
}

// The two sizes and the colour that only product sheets use stay 0 and empty; GravaModelosEtiqueta
// does not write them for mailing rows.
TFolhaEtiqueta mala(const char *modelo, const char *chave, int colunas, int linhas, double larguraPapel,
                    double alturaPapel, double larguraEtiqueta, double alturaEtiqueta, double espaco,
                    double margemSuperior, double margemEsquerda, int codigo, int impressao)
{
    TFolhaEtiqueta f =
        produto(modelo, chave, colunas, linhas, larguraPapel, alturaPapel, larguraEtiqueta, alturaEtiqueta,
                espaco, margemSuperior, margemEsquerda, codigo, impressao, 0, 0, "");
    f.tipo = TTipoFolha::MalaDireta;
    return f;
}

} // namespace

// Both lists are built once and live until the program ends, so the pointers FolhaEtiqueta returns
// into them stay valid. Model texts are compared exactly, down to the two blanks before "| 2", and
// also select the row in TB_ETIQUETA: a changed text no longer finds its stored row.
const std::vector<TFolhaEtiqueta> &FolhasEtiqueta(TTipoFolha tipo)
{
    // paper, label and gap as the reports draw them; margins and sizes as "Restaurar padrão" writes them
    static const std::vector<TFolhaEtiqueta> produtos = {
        produto("50,8mm x 101,6mm - 5 linhas e 2 colunas (10 etiquetas por folha) | 1", "DEZ_1", 2, 5, 216,
                290, 102.0, 50.8, 5.0, 13, 3, 11, 7, 7, 7, "clblack"),
        produto("55,8mm x 99,0mm - 5 linhas e 2 colunas (10 etiquetas por folha)  | 2", "DEZ_2", 2, 5, 210,
                306, 99.0, 55.5, 2.3, 9, 5, 11, 7, 7, 7, "clblack"),
        produto("38,1mm x 99,0mm - 7 linhas e 2 colunas (14 etiquetas por folha)", "QUATORZE", 2, 7, 211, 309,
                99.0, 38.1, 2.5, 16, 5, 11, 7, 7, 7, "clblack"),
        produto("46,0mm x 63,5mm - 6 linhas e 3 colunas (18 etiquetas por folha)", "DEZOITO", 3, 6, 211, 307,
                63.5, 46.5, 3.0, 8.5, 7, 11, 7, 7, 7, "clblack"),
        produto("25,4mm x 101,6mm - 10 linhas e 2 colunas (20 etiquetas por folha)", "VINTE", 2, 10, 216, 293,
                101.0, 25.4, 5.0, 13, 4, 11, 7, 7, 7, "clblack"),
        produto("38,1mm x 63,5 mm - 7 linhas e 3 colunas (21 etiquetas por folha)", "VINTEUMA", 3, 7, 213,
                307, 63.0, 38.0, 2.8, 16, 9, 11, 7, 7, 7, "clblack"),
        produto("25,4mm x 66,7mm - 10 linhas e 3 colunas (30 etiquetas por folha)", "TRINTA", 3, 10, 216, 290,
                67.0, 25.4, 3.0, 13, 5, 11, 7, 7, 7, "clBlack"),
        produto("21,2mm x 38,2mm - 13 linhas e 5 colunas (65 etiquetas por folha)", "SESSENTAECINCO", 5, 13,
                210, 306, 38.0, 21.0, 2.5, 14, 4, 6, 6, 6, 7, "clblack"),
        produto("16,93mm x 44,45mm - 15 linhas e 4 colunas (60 etiquetas por folha)", "SESSENTA", 4, 15,
                215.9, 289.4, 44.5, 16.93, 3.0, 12, 14, 6, 7, 7, 7, "clblack"),
        produto("12,7mm x 44,45mm - 20 linhas e 4 colunas (80 etiquetas por folha)", "OITENTA", 4, 20, 216,
                290, 44.5, 12.8, 3.0, 13, 13.5, 11, 7, 7, 7, "clblack"),
        produto("15,0mm x 26,0mm - 18 linhas e 7 colunas (126 etiquetas por folha)", "CENTOEVINTESEIS", 7, 18,
                210, 297, 26.0, 15.0, 2.0, 14, 8, 8, 7, 7, 10, "clblack"),
    };
    // These texts say "na folha" where the product ones say "por folha", so a text is found only
    // under its own type.
    static const std::vector<TFolhaEtiqueta> malas = {
        mala("50,8mm x 101,6mm - 5 linhas e 2 colunas (10 etiquetas na folha) | 1", "DEZ_1", 2, 5, 216, 290,
             102.0, 50.8, 5.0, 13, 3, 13, 11),
        mala("55,5mm x 99,0mm - 5 linhas e 2 colunas (10 etiquetas na folha)  | 2", "DEZ_2", 2, 5, 210, 306,
             99.0, 55.5, 2.3, 9, 5, 13, 11),
        mala("38,1mm x 99,0mm - 7 linhas e 2 colunas (14 etiquetas na folha)", "QUATORZE", 2, 7, 211, 309,
             99.0, 38.1, 2.5, 16, 5, 13, 11),
        mala("46,0mm x 63,5mm - 6 linhas e 3 colunas (18 etiquetas na folha)", "DEZOITO", 3, 6, 211, 307,
             63.5, 46.5, 3.0, 8.5, 7, 10, 10),
        mala("38,0mm x 63,0 mm - 7 linhas e 3 colunas (21 etiquetas na folha)", "VINTEUMA", 3, 7, 213, 307,
             63.0, 38.0, 2.8, 16, 9, 10, 10),
    };
    return tipo == TTipoFolha::Produto ? produtos : malas;
}

// Null when the list of that type lacks the text. The catalogue owns the result.
const TFolhaEtiqueta *FolhaEtiqueta(TTipoFolha tipo, const QString &modelo)
{
    for (const TFolhaEtiqueta &f : FolhasEtiqueta(tipo))
        if (f.modelo == modelo)
            return &f;
    return nullptr;
}

// An unknown model gives 0, so test the result before dividing by it.
int ColunasModelo(TTipoFolha tipo, const QString &modelo)
{
    const TFolhaEtiqueta *f = FolhaEtiqueta(tipo, modelo);
    return f ? f->colunas : 0;
}

int LinhasModelo(TTipoFolha tipo, const QString &modelo)
{
    const TFolhaEtiqueta *f = FolhaEtiqueta(tipo, modelo);
    return f ? f->linhas : 0;
}

// Row and column count from 1, and lower values are taken as 1. Full rows come first, then the
// labels to the left: with 3 columns, row 2, column 3 gives 3 * 1 + 3 - 1 = 5.
int EtiquetasEmBranco(int colunas, int linha, int coluna)
{
    return std::max(0, colunas * (std::max(linha, 1) - 1) + std::max(coluna, 1) - 1);
}

TGeometriaFolha GeometriaFolha(const TFolhaEtiqueta &folha, double margemSuperior, double margemEsquerda)
{
    TGeometriaFolha g;
    g.larguraPapel = folha.larguraPapel;
    g.alturaPapel = folha.alturaPapel;
    g.larguraEtiqueta = folha.larguraEtiqueta;
    g.alturaEtiqueta = folha.alturaEtiqueta;
    g.espacoColunas = folha.espacoColunas;
    // At least one column and one row, because PosicaoEtiqueta and PaginasFolha divide by their
    // product.
    g.colunas = std::max(folha.colunas, 1);
    g.linhas = std::max(folha.linhas, 1);
    g.margemSuperior = std::max(margemSuperior, 0.0);
    g.margemEsquerda = std::max(margemEsquerda, 0.0);
    g.margemDireita = g.margemEsquerda;
    // The bottom margin repeats the top one only as far as the rows leave room. The 126-label
    // sheet with a top margin of 14 has 297 - 14 - 18 * 15 = 13 left, so it gets 13; rows that
    // overrun the paper give 0.
    const double sobra = g.alturaPapel - g.margemSuperior - g.linhas * g.alturaEtiqueta;
    g.margemInferior = std::max(0.0, std::min(g.margemSuperior, sobra));
    return g;
}

// n and the page count from 0, row and column from 1, and rows fill from left to right. On sheet
// "DEZ_1" with margins 13 and 3, n = 13 is page 1, row 2, column 2, at x = 3 + 107 = 110 and y =
// 13 + 50.8 = 63.8.
TPosicaoEtiqueta PosicaoEtiqueta(const TGeometriaFolha &g, int n)
{
    const int porPagina = g.colunas * g.linhas;
    TPosicaoEtiqueta p;
    n = std::max(n, 0);
    p.pagina = n / porPagina;
    const int naPagina = n % porPagina;
    p.linha = naPagina / g.colunas + 1;
    p.coluna = naPagina % g.colunas + 1;
    p.x = g.margemEsquerda + (p.coluna - 1) * (g.larguraEtiqueta + g.espacoColunas);
    p.y = g.margemSuperior + (p.linha - 1) * g.alturaEtiqueta;
    return p;
}

// Rounds up to whole pages: 21 labels at 10 per page give (21 + 9) / 10 = 3.
int PaginasFolha(const TGeometriaFolha &g, int total)
{
    const int porPagina = g.colunas * g.linhas;
    return total <= 0 ? 0 : (total + porPagina - 1) / porPagina;
}

// These letters are the values of the TIPO column. GravaModelosEtiqueta compares with "M"
// directly, so the two must stay in step.
QString LetraTipoFolha(TTipoFolha tipo)
{
    return tipo == TTipoFolha::Produto ? QStringLiteral("E") : QStringLiteral("M");
}

namespace {

// linhaModelo reads these columns by position, so both change together. The blank at the end
// separates the table name from the appended where clause.
const char *kColunas =
    "select ID_ETIQUETA, MODELO, TIPO, LARGURA_PAPEL, ALTURA_PAPEL, LARGURA_ETIQUETA, "
    "ALTURA_ETIQUETA, MARGEM_SUPERIOR, MARGEM_ESQUERDA, ETIQUETAS_LINHA, LINHAS_PAGINA, "
    "TAMANHO_CODIGO, TAMANHO_IMPRESSAO, TAMANHO_PRAZO, TAMANHO_PRECO, COR from TB_ETIQUETA ";

// Reads the row the query stands on, so it must not be at its end. Null numbers become 0.
TModeloEtiqueta linhaModelo(const Query &q)
{
    const auto d = [&](int i) { return q.field(i).isNull() ? 0.0 : q.field(i).asDouble(); };
    const auto n = [&](int i) { return q.field(i).isNull() ? 0 : q.field(i).asInteger(); };
    TModeloEtiqueta m;
    m.idEtiqueta = q.field(0).asInteger();
    m.modelo = q.field(1).asString();
    m.tipo = q.field(2).asString();
    m.larguraPapel = d(3);
    m.alturaPapel = d(4);
    m.larguraEtiqueta = d(5);
    m.alturaEtiqueta = d(6);
    m.margemSuperior = d(7);
    m.margemEsquerda = d(8);
    m.etiquetasLinha = n(9);
    m.linhasPagina = n(10);
    m.tamanhoCodigo = n(11);
    m.tamanhoImpressao = n(12);
    m.tamanhoPrazo = n(13);
    m.tamanhoPreco = n(14);
    m.cor = q.field(15).asString();
    return m;
}

} // namespace

std::vector<TModeloEtiqueta> ModelosEtiqueta(platform::db::Connection &conexao, TTipoFolha tipo)
{
    Query q(conexao, QString::fromLatin1(kColunas) + QStringLiteral("where TIPO = :TIPO order by MODELO"));
    q.param(QStringLiteral("TIPO")).setString(LetraTipoFolha(tipo));
    std::vector<TModeloEtiqueta> r;
    for (q.open(); !q.eof(); q.next())
        r.push_back(linhaModelo(q));
    return r;
}

std::optional<TModeloEtiqueta> ModeloEtiqueta(platform::db::Connection &conexao, TTipoFolha tipo,
                                              const QString &modelo)
{
    Query q(conexao,
            QString::fromLatin1(kColunas) + QStringLiteral("where TIPO = :TIPO and MODELO = :MODELO"));
    q.param(QStringLiteral("TIPO")).setString(LetraTipoFolha(tipo));
    q.param(QStringLiteral("MODELO")).setString(modelo);
    q.open();
    if (q.eof())
        return std::nullopt;
    return linhaModelo(q);
}

// Stores margins, font sizes and, for products, the colour; paper size, label size and counts in
// the struct are ignored. Rows are matched by idEtiqueta. The single commit after the loop makes
// the changes permanent together.
void GravaModelosEtiqueta(platform::db::Connection &conexao, const std::vector<TModeloEtiqueta> &modelos)
{
    platform::db::Transaction t(conexao);
    Query q(conexao, &t);
    for (const TModeloEtiqueta &m : modelos) {
        const bool produto = m.tipo != QLatin1String("M"); // mailing rows keep their product columns
        // The text depends on the row's type, so it is set again for each model, and the extra
        // parameters are bound only when it names them.
        q.setSql(QStringLiteral("update TB_ETIQUETA set MARGEM_SUPERIOR = :MS, MARGEM_ESQUERDA = :ME, "
                                "TAMANHO_CODIGO = :TC, TAMANHO_IMPRESSAO = :TI%1 where ID_ETIQUETA = :ID")
                     .arg(produto ? QStringLiteral(", TAMANHO_PRAZO = :TZ, TAMANHO_PRECO = :TP, COR = :COR")
                                  : QString()));
        q.param(QStringLiteral("MS")).setDouble(m.margemSuperior);
        q.param(QStringLiteral("ME")).setDouble(m.margemEsquerda);
        q.param(QStringLiteral("TC")).setInteger(m.tamanhoCodigo);
        q.param(QStringLiteral("TI")).setInteger(m.tamanhoImpressao);
        if (produto) {
            q.param(QStringLiteral("TZ")).setInteger(m.tamanhoPrazo);
            q.param(QStringLiteral("TP")).setInteger(m.tamanhoPreco);
            q.param(QStringLiteral("COR")).setString(m.cor);
        }
        q.param(QStringLiteral("ID")).setInteger(m.idEtiqueta);
        q.execute();
    }
    t.commit();
}

// False when the catalogue lacks the model or the table has no row for it; nothing is written
// then.
bool RestauraPadraoEtiqueta(platform::db::Connection &conexao, TTipoFolha tipo, const QString &modelo)
{
    const TFolhaEtiqueta *f = FolhaEtiqueta(tipo, modelo);
    if (!f)
        return false;
    auto m = ModeloEtiqueta(conexao, tipo, modelo);
    if (!m)
        return false;
    m->margemSuperior = f->margemSuperior;
    m->margemEsquerda = f->margemEsquerda;
    m->tamanhoCodigo = f->tamanhoCodigo;
    m->tamanhoImpressao = f->tamanhoImpressao;
    // For a mailing sheet these are 0 and empty, but the row's type "M" keeps them out of the
    // update.
    m->tamanhoPrazo = f->tamanhoPrazo;
    m->tamanhoPreco = f->tamanhoPreco;
    m->cor = f->cor;
    GravaModelosEtiqueta(conexao, {*m});
    return true;
}

} // namespace tavil::backoffice::labels
