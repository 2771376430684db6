#pragma once

#include <QStringList>

#include "backoffice/finance/banks/registro_fixo.h"

// What each bank's return reads its own way, as data: its row of the CNAB 400 return and its row of the
// CNAB 240 return, in the bank's file (bancos/). The standard fields are the tables of febraban400.h and
// febraban240.h.
namespace tavil::backoffice::bankfiles {

// How a bank's CNAB 400 detail gives its title's document.
enum class TDocumento400 {
    Campo,         // the document field as it stands
    OuNossoNumero, // the document field, else "00" + the first five and "-" + the next two of `alternativo`
    OuCampoCEF,    // the document field, else `alternativo`; then written as CEF writes it (104)
    BuscaNossoNumero, // the boleto of the nosso número when there is one, else the document field
    // The boletos of the document field exactly, of `alternativo` exactly (handing on the nosso número),
    // then of those beginning with the nosso número.
    BuscaTresFormas
};

struct TRetorno400
{
    const char *codigo, *forma, *historico;
    QStringList liquidacoes, confirmacoes; // the movement codes of a settlement and of a confirmed entry
    bool recusaEncerra;                    // a No to the continue question clears the continue flag
    TCampoFixo documento;                  // of the detail
    TDocumento400 leitura;
    TCampoFixo nossoNumero; // of the detail (width 0: none)
    TCampoFixo alternativo; // of the detail: where `leitura` looks next (width 0: none)
    // The title's value plus interest less the discount and the abatement, what the payer paid (else the
    // paid amount as it stands).
    bool valorComposto = false;
    bool soTransacao = false;            // a detail of another kind than a title's is ignored
    bool perguntaPorLinha = false;       // a refused line is told by its number and document
    TCampoFixo agencia = {}, conta = {}; // of the header, inside its company code (width 0: not read)
};

struct TRetorno240
{
    const char *codigo;
    const char *forma, *historico;    // the payment form and history to choose (null: left as they are)
    TCampoFixo nossoNumero;           // its part of segment T's bank number, 38-57 (width 0: none)
    int ultimosNossoNumero;           // only its last characters count (0: all)
    bool tracosNoDocumento;           // blanks of a document without a dash read as dashes
    bool leDataPagamento;             // the payment date at 138 of segment U
    bool bancoBrasil;                 // that date is the title's, and the list may ask about it
    bool perguntaData;                // the payment date is asked once
    bool documentoInalterado = false; // a document with a dash is read as it stands (not renumbered)
};

} // namespace tavil::backoffice::bankfiles
