#pragma once

#include <functional>

#include <QString>

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::fiscal::gnre {

class TGNRE;
class TFscGNRE;

// The issuer as V_EMITENTE gives it.
struct TEmitenteGuia
{
    QString nome, cnpj, endTipo, endLogradouro, endNumero, idCidade, uf, cep, ddd, fone;
};

// The sale as the guide needs it: the customer, the invoice and the sums of the items' sharing rows.
struct TVendaGuia
{
    QString uf;
    QString nfNumero;
    QString chave; // the NF-e's access key
    QString nome;
    QString idCidade;
    QString cnpj;
    QString cpf;
    platform::Currency valorPartilha; // destination state's ICMS
    platform::Currency valorFCP;
};

// Reads the issuer and the sale `idNFVenda` (bound parameter); raises when the sale does not exist.
TEmitenteGuia LeEmitenteGuia(platform::db::Connection &conexao);
TVendaGuia LeVendaGuia(platform::db::Connection &conexao, int idNFVenda);

// The extra field's code for the favoured state and the environment letter ("P": production; any
// other letter as homologation); 0 when the table sets none.
int CodigoCampoExtraGNRE(const QString &uf, const QString &letraAmbiente);

// Due and payment date of a guide built at `agora`: today on the last day of the month, else tomorrow
// (the time of day kept).
platform::TDateTime VencimentoGuiaGNRE(platform::TDateTime agora);

// Fills the layout 2.00 guide of a sale to a consumer in another state.
void PreencheGuiaGNREVenda(TGNRE &guia, const TEmitenteGuia &emitente, const TVendaGuia &venda,
                           const QString &letraAmbiente, platform::TDateTime agora);

// The message shown when the portal did not accept the batch: from the result's fixed-width lines
// (a rejection line's field, code and text; 703 the communication failure), or the answer's message
// and the exception's text. Never empty.
QString MensagemFalhaGuiaGNRE(const QString &resultado, int codigo, const QString &mensagemRetorno,
                              const QString &textoExcecao);

// Where the guide's files go (the data folder's "GNRE"), the layout and the clock; replaceable
// (tests).
struct TOpcoesGuiaGNRE
{
    // Empty: the program (data) folder + "/GNRE".
    QString pastaGNRE;
    // The folder of the PDF files; empty: the printer's default.
    QString pastaPDF;
    std::function<platform::TDateTime()> agora;
    // Run on the configured component before sending (tests point it at a stand-in).
    std::function<void(TFscGNRE &)> ajustaComponente;
    // The guides are printed to PDF instead of the printer/preview.
    bool imprimirPDF = false;
};

// Builds the GNRE guide of the sale `idNFVenda`, saves its XML, sends it to the portal and prints the
// guides the portal returns. A refusal is shown as a message (nothing is printed) and the routine
// returns normally; database or component errors before sending reach the caller.
void GeraGuiaGNRE(int idNFVenda, platform::db::Connection &conexao, const TOpcoesGuiaGNRE &opcoes = {});

} // namespace tavil::fiscal::gnre
