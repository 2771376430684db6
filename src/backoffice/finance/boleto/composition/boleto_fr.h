#pragma once

#include <vector>

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "platform/core/currency.h"

// One boleto as the printing form keeps it: every field the printed boleto shows, filled by the
// composition (PreparaBoletoFR) and read by the two report layouts.
namespace tavil::backoffice::boleto {

struct TBoletoFR
{
    QString cedente;
    QString codigoAgencia;
    QString codigoBanco; // 3 digits
    QString codigoConta;
    QString codigoCedente;
    QDate dtDocumento;
    QString nossoNumero;
    QString numeroDocumento;
    QString especieDoc;
    QString carteira;
    QString tipoCarteira;
    QString aceite;
    QString especie;
    QString sacado; // payer text plus its document
    QString tipoLogradouro, logradouro, complemento, numero, bairro, municipio, uf;
    QString cep; // "99999-999"
    QString textoCedente;
    platform::Currency valorTitulo;
    QDate dtVencimento;
    QString localPagamento;
    bool nossoNumeroCaixa17Posicoes = false;
    QString cpf, cnpj;
    int idCtaRec = 0; // the receivable, or the group when the boletos are grouped
    QString convenio;
    QString codigoBancoModulo11;
    QString agenciaCodigoCedente;
    QString linhaDigitavel;
    QString nossoNumeroFormatado;
    QString numeroDocumentoFormatado;
    QString carteiraFormatado;
    QString enderecoSacado;
    QString codigoBarra;
    QString emailCont;
    QString textoBanco;
    int qtdParcelas = 0;
    int idCtaCart = 0;
    QString msgDoc;
    QString qrCodePix;
    QString nomeSacado;
    QString idBoletoApi;
    QString dddCelul;
    QString foneCelul;
    QString caminhoArquivo; // the boleto's PDF, set when it was written
    QString cliente;        // payer text as the caller gave it
};

// The field names of the boleto dataset the reports read ("CEDENTE", "CODIGO_AGENCIA" ...), in order,
// and one boleto's values in the same order.
QStringList CamposBoletoFR();
QVariantList ValoresBoletoFR(const TBoletoFR &boleto);

} // namespace tavil::backoffice::boleto
