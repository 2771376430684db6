#pragma once

#include <QString>

namespace tavil::backoffice::sale {

class TDadosNFVenda;

// What the last recorded sale invoice leaves for the next new one while the program runs: the volumes'
// kind and brand, the presence and intermediary indicators, the producer/reseller flag and the nature of
// operation's text. Empty until an invoice is recorded.
struct TValoresLembradosNFVenda
{
    QString especie, marca;
    QString indPres;
    QString indIntermed;
    int idIntermed = 0;
    QString prodRev;
    QString naturezaOperacao;
};

// The program's values (one per process).
TValoresLembradosNFVenda &ValoresLembradosNFVenda();

// Takes the values from the header of a recorded invoice and the nature text its window shows.
void LembraValoresNFVenda(const TDadosNFVenda &dados, const QString &textoNatOperacao);

// A new invoice proposes the remembered values: kind, brand, the intermediary and the producer/reseller
// flag when remembered, the presence indicator remembered or "1".
void PropoeValoresLembrados(TDadosNFVenda &dados);

} // namespace tavil::backoffice::sale
