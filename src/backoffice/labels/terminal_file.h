#pragma once

#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace tavil::platform::db {
class Connection;
}

// The product file of the price-check terminals (Elgin, Gertec, Smak, Sweda) without widgets: the products
// with their price, each maker's line, the file in the folder "terminal" and the Gertec photos.
namespace tavil::backoffice::labels {

enum class TTerminalConsulta { Nenhum, Elgin, Gertec, Smak, Sweda };

struct TOpcoesTerminal
{
    TTerminalConsulta terminal = TTerminalConsulta::Nenhum;
    bool atacado = false;     // "Preço Atacado": the wholesale price, the retail one when there is none
    bool promocional = false; // "Preço Promoção": the promotional price wins when there is one
    int decimais = 2;         // the price decimals of the program; outside 2 to 4, 2
    bool separar = false;     // Sweda: fields separated by ";"
};

// An active product with a bar code, with its prices.
struct TProdutoTerminal
{
    int identificador = 0;
    QString codBarra;
    QString descricao;
    qint64 preco = 0; // the chosen price in ten-thousandths
    QString ncm;
};

// The active products with a bar code, one per product, with the price the options choose.
std::vector<TProdutoTerminal> ProdutosTerminal(platform::db::Connection &conexao,
                                               const TOpcoesTerminal &opcoes);

// The maker's file name ("Produtos.txt", "PRICETAB.txt", "MTC.txt", "SwedaP.txt").
QString ArquivoTerminal(TTerminalConsulta terminal);

// The line of a product (without its CR LF).
QString LinhaTerminal(const TProdutoTerminal &p, const TOpcoesTerminal &opcoes);

// The whole file: every line in Windows-1252, each ended by CR LF.
QByteArray ConteudoTerminal(const std::vector<TProdutoTerminal> &produtos, const TOpcoesTerminal &opcoes);

struct TResultadoTerminal
{
    QString caminho;    // the file written
    QStringList avisos; // the photos not written, one message each
};

// Writes the maker's file into <pasta>/terminal (created when missing; the file overwritten) and, for
// Gertec, the products' photos as <pasta>/imagens/<bar code>.jpg. A bar code that is not all digits names no
// photo file: that photo is skipped with its message. A file that cannot be written raises
// std::runtime_error.
TResultadoTerminal GeraArquivoTerminal(platform::db::Connection &conexao, const QString &pasta,
                                       const TOpcoesTerminal &opcoes);

// The message of the dialog after writing.
QString MensagemArquivoTerminal(const QString &caminho);

} // namespace tavil::backoffice::labels
