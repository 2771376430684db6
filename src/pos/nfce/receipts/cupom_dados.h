#pragma once

#include <memory>

#include <QString>
#include <QVariant>

#include "fiscal/danfe/danfe_dados.h"
#include "platform/core/currency.h"

namespace tavil::platform::report {
class Report;
}

// The datasets every point-of-sale receipt layout reads (NFC-e, CF-e extract and its cancellation,
// term-sale voucher), by the names, fields and sizes the layouts bind to, and the small text rules of
// their fillers.
namespace tavil::pos {

struct TDadosCupom
{
    TDadosCupom();

    std::shared_ptr<fiscal::TDanfeDataSet> Emitente, DadosProdutos, Pagamento, CalculoImposto, Identificacao,
        Consumidor, Processamento, Totais, Prazo;

    // Every dataset back to no rows.
    void Limpa();
    // Hands the datasets to a layout by their names ("frxDBDSPrazo" for the voucher).
    void Aplica(platform::report::Report &relatorio) const;
};

// Only the digits of a text.
QString SoDigitos(const QString &texto);
// "99.999.999/9999-99" for 14 characters, else "999.999.999-99" (as the receipts print CNPJ/CPF).
QString FormataCNPJ(const QString &cnpj);
QString FormataCPF(const QString &cpf);
// The access key in groups of four digits separated by `separador`.
QString ChaveEmGrupos(const QString &chave, const QString &separador);
// "000.000.123": the number as nine digits in three groups of three.
QString NumeroNFCe(int numero);

// The fixed-width item text of the reduced layouts: left part and right part on lines of 57 characters,
// the right part right-aligned on the last line (or on a line of its own when it does not fit), a line
// break after every 57th character that is not the last.
inline constexpr int kLarguraTextoItem = 57;
QString TextoItem(const QString &esquerda, const QString &direita);

// The display mask of a number of decimals: ",0." and that many zeros (",0.000").
QString MascaraDecimais(int casas);
// An item's printed description: every ";" a line break, then " (" + its additional text + ")" when any.
QString DescricaoItem(const QString &xProd, const QString &infAdProd);

// The printed description of a payment code ("01", "17"...) of an NFC-e or of a CF-e.
QString DescricaoPagamentoNFCe(const QString &codigo);
QString DescricaoPagamentoCFe(const QString &codigo);

// A money value read from the database (an invalid value: zero).
platform::Currency DinheiroLido(const QVariant &valor);
// "###,##0.00".
QString Valor2(platform::Currency valor);

} // namespace tavil::pos
