#pragma once

#include <optional>
#include <vector>

#include <QString>

namespace tavil::platform::db {
class Connection;
}

// The pre-cut label sheets without widgets: the product ('E') and mailing ('M') models as the forms know
// them, the blank positions before the first label, where label n falls on the sheets, and the rows of
// TB_ETIQUETA with their margins and font sizes (read, saved, put back to the built-in values).
namespace tavil::backoffice::labels {

enum class TTipoFolha { Produto, MalaDireta };

// A sheet model known to the forms: its text in TB_ETIQUETA (compared in full), the suffix of its report,
// the sheet's paper, pitch and layout in millimetres, and its built-in margins and font sizes.
struct TFolhaEtiqueta
{
    TTipoFolha tipo = TTipoFolha::Produto;
    QString modelo;
    QString chave; // DEZ_1, TRINTA, ...
    int colunas = 0;
    int linhas = 0;
    double larguraPapel = 0;
    double alturaPapel = 0;
    double larguraEtiqueta = 0;
    double alturaEtiqueta = 0;
    double espacoColunas = 0; // the gap between two columns
    double margemSuperior = 0;
    double margemEsquerda = 0;
    int tamanhoCodigo = 0;
    int tamanhoImpressao = 0;
    int tamanhoPrazo = 0; // product models only
    int tamanhoPreco = 0; // product models only
    QString cor;          // product models only
};

// The eleven product models and the five mailing models, in the order of their texts.
const std::vector<TFolhaEtiqueta> &FolhasEtiqueta(TTipoFolha tipo);
// The model of that exact text, or none.
const TFolhaEtiqueta *FolhaEtiqueta(TTipoFolha tipo, const QString &modelo);

// The columns of a model (0 for a text not known); the rows (0 as well).
int ColunasModelo(TTipoFolha tipo, const QString &modelo);
int LinhasModelo(TTipoFolha tipo, const QString &modelo);

// The blank positions before the first label when printing starts at row `linha`, column `coluna` of a
// sheet of `colunas` columns: colunas × (linha − 1) + coluna − 1 (none at row 1, column 1).
int EtiquetasEmBranco(int colunas, int linha, int coluna);

// Where the n-th position (0-based, blank positions included) prints: page (0-based), row and column
// (1-based), and the label's top-left corner on the page in millimetres.
struct TPosicaoEtiqueta
{
    int pagina = 0;
    int linha = 1;
    int coluna = 1;
    double x = 0;
    double y = 0;
};

// The page layout that prints: the stored margins (top and bottom both the top one, left and right both
// the left one), the columns left to right then down. When the rows do not fit between the two margins, the
// bottom margin gives way (never below 0) and the rows keep their pitch.
struct TGeometriaFolha
{
    double larguraPapel = 0;
    double alturaPapel = 0;
    double larguraEtiqueta = 0;
    double alturaEtiqueta = 0;
    double espacoColunas = 0;
    int colunas = 1;
    int linhas = 1;
    double margemSuperior = 0;
    double margemInferior = 0;
    double margemEsquerda = 0;
    double margemDireita = 0;
};

TGeometriaFolha GeometriaFolha(const TFolhaEtiqueta &folha, double margemSuperior, double margemEsquerda);
TPosicaoEtiqueta PosicaoEtiqueta(const TGeometriaFolha &g, int n);
// The pages that `total` positions fill.
int PaginasFolha(const TGeometriaFolha &g, int total);

// --- TB_ETIQUETA ---

struct TModeloEtiqueta
{
    int idEtiqueta = 0;
    QString modelo;
    QString tipo;
    double larguraPapel = 0;
    double alturaPapel = 0;
    double larguraEtiqueta = 0;
    double alturaEtiqueta = 0;
    double margemSuperior = 0;
    double margemEsquerda = 0;
    int etiquetasLinha = 0;
    int linhasPagina = 0;
    int tamanhoCodigo = 0;
    int tamanhoImpressao = 0;
    int tamanhoPrazo = 0;
    int tamanhoPreco = 0;
    QString cor;
};

QString LetraTipoFolha(TTipoFolha tipo); // "E" or "M"

// The rows of one type ordered by MODELO.
std::vector<TModeloEtiqueta> ModelosEtiqueta(platform::db::Connection &conexao, TTipoFolha tipo);
std::optional<TModeloEtiqueta> ModeloEtiqueta(platform::db::Connection &conexao, TTipoFolha tipo,
                                              const QString &modelo);

// Writes the margins, font sizes and colour of every given row in one transaction; all or nothing. A
// refusal of the database raises and nothing is stored.
void GravaModelosEtiqueta(platform::db::Connection &conexao, const std::vector<TModeloEtiqueta> &modelos);

// Puts the row of that model text back to its built-in margins and sizes (product models also the colour).
// False, and nothing written, for a text without built-in values.
bool RestauraPadraoEtiqueta(platform::db::Connection &conexao, TTipoFolha tipo, const QString &modelo);

} // namespace tavil::backoffice::labels
