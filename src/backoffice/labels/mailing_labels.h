#pragma once

#include <optional>
#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

class QPainter;
class QRectF;

namespace tavil::platform::db {
class Connection;
}
namespace tavil::platform::report {
class Report;
}

// The mailing labels without widgets: the PostNet check digit and bars of a CEP, and the label rows of the
// listed customers (blank positions first, then the customers' labels ordered by name).
namespace tavil::backoffice::labels {

// The PostNet check digit of a CEP: the digits of the text are kept; no digit gives 0; eight or more give
// the amount that brings the sum of the first eight to the next multiple of ten. One to seven digits are no
// CEP: none.
std::optional<int> DVPostNet(const QString &cep);

// The PostNet bars of a run of digits: a frame bar, five bars per digit (two tall), a frame bar; '|' a tall
// bar, '.' a short one. Empty for a text holding anything but digits or nothing.
QString BarrasPostNet(const QString &digitos);

// Draws the bars of BarrasPostNet(digitos) across the rectangle: tall bars its whole height, short bars
// the lower two fifths, bars and gaps of equal width. Nothing for an empty pattern.
void DesenhaPostNet(QPainter &painter, const QRectF &area, const QString &digitos);

// A customer as the browse lists it, with the billing address (the complementary address of type 1).
struct TClienteMala
{
    int idCliente = 0;
    QString nome;
    QString nomeFantasia;
    QString contato;
    QString endTipo;
    QString endLogradouro;
    QString endNumero;
    QString endComplemento;
    QString endBairro;
    QString endCep;
    QString cidade;
    QString uf;
    QString cobEndereco; // street type, a blank and the street (the street alone without a type)
    QString cobNumero;
    QString cobBairro;
    QString cobComplemento;
    QString cobCep;
    QString cobCidade;
    QString cobUf;
};

struct TOpcoesMala
{
    int colunas = 2;
    int linha = 1;
    int coluna = 1;
    int porCliente = 1;
    bool prefixoA = true;      // "À " before the name
    bool nomeFantasia = false; // the trade name instead of the name
    bool endCobranca = false;  // the billing address
};

// One label; `branco` for a blank position before the first label.
struct TEtiquetaMala
{
    bool branco = false;
    bool semNome = false; // trade name asked for and missing: nome "vazio", the name line stays empty
    QString nome;
    QString nomeFantasia;
    QString contato;  // "A/C " and the contact
    QString endereco; // street, ", " and number
    QString bairro;   // district, " - " and complement
    QString cep;      // the CEP's digits and its check digit; empty when the CEP is no CEP
    QString linhaCep; // "88010-000 - CIDADE - UF"
    QString enderecoCobranca;
};

struct TResultadoMala
{
    std::vector<TEtiquetaMala> etiquetas;
    int semNomeFantasia = 0;
    int semEnderecoCobranca = 0;
    QStringList
        cepInvalido; // the customers whose CEP is missing or not of eight digits (printed without bars)
};

TResultadoMala MontaEtiquetasMalaDireta(const std::vector<TClienteMala> &clientes, const TOpcoesMala &opcoes);

// The warnings shown before the preview (none when all is well).
QStringList AvisosMalaDireta(const TResultadoMala &r);

// The listed customers (V_CLIENTES) in the list's order with their billing address (type 1).
std::vector<TClienteMala> ClientesMalaDireta(platform::db::Connection &conexao,
                                             const QList<int> &identificadores);

struct TFolhaEtiqueta;
struct TModeloEtiqueta;

// The mailing sheet's report into an empty report: the model's paper and stored margins, one columned data
// band over the labels (PostNet bars of the CEP, name in TAMANHO_CODIGO, the other lines in
// TAMANHO_IMPRESSAO, the additional text on the 10-label sheets).
struct TTextoAdicionalMala
{
    QString texto;
    int tamanho = 8;
    int alinhamento = 0; // 0 left, 1 right, 2 centre
    QString cor;         // a colour name or number; black when empty
};
void MontaRelatorioMalaDireta(platform::report::Report &relatorio, const TFolhaEtiqueta &folha,
                              const TModeloEtiqueta &modelo, const std::vector<TEtiquetaMala> &etiquetas,
                              const TTextoAdicionalMala &adicional);

} // namespace tavil::backoffice::labels
