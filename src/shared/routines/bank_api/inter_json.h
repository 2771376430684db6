#pragma once

#include <vector>

#include <QByteArray>
#include <QString>

#include "platform/core/currency.h"

// The list answer of Banco Inter's boleto API (version 2) as data objects, with the API's keys. Of each
// boleto the program reads the amount received, the state and the two numbers; the beneficiary, payer,
// discount, fine, interest and message objects of the answer are not read.
namespace tavil::shared::inter_json {

struct TContent
{
    platform::Currency valorTotalRecebimento;
    QString situacao;
    QString nossoNumero;
    QString seuNumero;
};

struct TInterJson
{
    std::vector<TContent> content;
    bool first = false;
    bool last = false;
    long long numberOfElements = 0;
    long long size = 0;
    long long totalElements = 0;
    long long totalPages = 0;

    // False, with the reason in `erro`, when the text is not a list answer.
    bool LeJson(const QByteArray &json, QString &erro);
};

} // namespace tavil::shared::inter_json
