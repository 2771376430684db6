#pragma once

#include <QString>

#include "platform/core/currency.h"

// The values a roll label prints about one product, computed once for every printer model: the product
// code, the bar code, the cleaned description, the price texts and the instalment terms.
namespace tavil::backoffice::labels {

// Where the products of a run come from: the stock browse's list, the related products, or the items of
// one purchase invoice. The purchase invoice never prints the promotional price.
enum class TFonteProdutos { Estoque, Relacionar, NotaCompra };

// One product of a run and how many labels it gets (0 or less: none).
struct TProdutoEtiqueta
{
    QString identificador;
    QString referencia;
    QString descricao;
    QString codBarra;
    platform::Currency prcVenda;
    platform::Currency prcPromocional;
    int quantidade = 0;
};

// The print options, read from the form once when a run starts. The texts are as typed.
struct TOpcoesImpressao
{
    bool preco = false;          // "Imprimir o preço"
    bool promocional = false;    // "Preço Promocional"
    bool prazo = false;          // "Imprimir parcelamento"
    bool referencia = false;     // "Utilizar a referência do produto"
    bool refBarras = false;      // "Imprimir a referência em formato de barras"
    bool descricaoMaior = false; // "Imprimir a descrição com tamanho maior"
    bool presente = false;       // "Ocultar preço (presente)"
    QString parcelas = QStringLiteral("1");
    QString juro = QStringLiteral("0");
    QString margem = QStringLiteral("0");
    QString recuoSuperior = QStringLiteral("0");
};

// A run that cannot be written: the message names the option or value at fault.
struct EEtiqueta
{
    QString mensagem;
};

// "###,###,##0.00" with the decimal comma and the thousands full stop: the value rounded to two decimals,
// a half away from zero, judged on its 18 significant decimal digits (2,675 gives "2,68").
QString TextoPrecoEtiqueta(long double valor);
QString TextoPrecoEtiqueta(platform::Currency valor);

// The interest of "% Juro:" (decimal comma) and the count of "Parcelas:" (a whole number above 0).
// Raise EEtiqueta naming the field when the text does not convert.
long double JuroEtiqueta(const QString &texto);
int ParcelasEtiqueta(const QString &texto);

// The values of one product under the options, as the layout tables name them (docs/labels.md).
class TValoresEtiqueta
{
public:
    // `promocionalNaNota`: the purchase invoice too prints the promotional price when it is asked for (a
    // layout that says so).
    TValoresEtiqueta(const TProdutoEtiqueta &produto, const TOpcoesImpressao &opcoes, TFonteProdutos fonte,
                     bool promocionalNaNota = false);

    // The reference when "Utilizar a referência" is ticked, else the identifier.
    QString codigo() const;
    // The reference only when "Utilizar a referência" is ticked, the reference is not empty and it is not
    // printed as bars; the identifier otherwise.
    QString codigoRef() const;
    // The reference when it is printed as bars (even empty), else the bar code.
    QString barras() const;
    bool temBarras() const;
    // The description with accents and a few signs replaced (TrocaAcentos); in capitals (a to z only).
    QString descricao() const;
    QString descricaoMaiuscula() const;
    // The label price: the promotional price when asked for (not for a purchase invoice, unless the layout
    // says so).
    platform::Currency preco() const;
    QString textoPreco() const;
    // Price × (1 + interest / 100), and that divided by the instalments, as price texts.
    QString textoAPrazo() const;
    QString textoParcela() const;

    const TProdutoEtiqueta &produto() const { return m_produto; }
    const TOpcoesImpressao &opcoes() const { return m_opcoes; }

private:
    long double aPrazo() const;

    const TProdutoEtiqueta &m_produto;
    const TOpcoesImpressao &m_opcoes;
    TFonteProdutos m_fonte;
    bool m_promocionalNaNota;
};

} // namespace tavil::backoffice::labels
