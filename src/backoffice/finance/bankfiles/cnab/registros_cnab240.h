#pragma once

#include <array>
#include <optional>

#include <QString>

#include "backoffice/finance/bankfiles/cnab/perfis_cnab240.h"
#include "backoffice/finance/bankfiles/cnab/remessa_dados.h"

// The FEBRABAN 240-column records of a remittance file, written from the wallet, the store, the title and
// its payer by the bank's path row. Each writer returns one line of exactly 240 characters (no line end)
// and advances the counters its record counts: the headers, segments R and S and the trailers their own;
// segments P and Q expect the caller to have advanced them.
namespace tavil::backoffice::bankfiles {

struct TContextoCnab240
{
    const TPerfilCnab240 &Perfil;
    const TCarteiraRemessa &Carteira;
    const TEmitenteRemessa &Emitente;
    TEstadoRemessa &Estado;
};

QString HeaderArquivo240(TContextoCnab240 &c);
QString HeaderLote240(TContextoCnab240 &c);
QString SegmentoP(TContextoCnab240 &c, const TTituloRemessa &titulo);
QString SegmentoQ(TContextoCnab240 &c, const TSacadoRemessa &sacado);
// Also fills the title's instruction lines (the placeholders replaced) that segment S writes.
QString SegmentoR(TContextoCnab240 &c, const TTituloRemessa &titulo);
// Nothing when segment S is not asked for, the path writes none or lines 1 and 5 of the wallet are empty.
std::optional<QString> SegmentoS(TContextoCnab240 &c);
QString TrailerLote240(TContextoCnab240 &c);
QString TrailerArquivo240(TContextoCnab240 &c);

// The wallet's instruction lines for one title: "<Multa>" in line 1, "<Juro>" in line 2 and "<DataP>" in
// line 3 replaced by the title's fine, interest and protest date (the text before the line's first "<",
// the value, the text after its first ">").
std::array<QString, 5> LinhasInstrucaoTitulo(const TCarteiraRemessa &carteira, const TTituloRemessa &titulo);

// The modulo-10 check digit of the Itaú branch and account (the branch digits and five account digits).
QString DigitoAgenciaContaItau(const TCarteiraRemessa &carteira);
// The fine in hundredths of a percent, 12 digits ("000000000200" for 2 %).
QString CampoMulta(const TCarteiraRemessa &carteira);
// An amount in whole cents (rounded to two decimals first).
qint64 Centavos(platform::Currency valor);

} // namespace tavil::backoffice::bankfiles
