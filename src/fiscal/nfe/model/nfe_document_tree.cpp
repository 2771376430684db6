/*
 * Gives the document tree its starting values, its copying and its comparison, and finds the
 * description for a vehicle's tpComb. The copy constructor and operator= both go through Assign,
 * which lists the members of TNFe one by one, as operator== does. A member added to TNFe must
 * therefore be added to both lists, or copies lose it and comparisons overlook it.
 */
#include "fiscal/nfe/model/nfe_document_tree.h"

namespace tavil::fiscal {

namespace {

const QString kPaisBrasil = QStringLiteral("BRASIL");
constexpr int kCodigoBrasil = 1058;

struct CombDescricao
{
    int codigo;
    const char *texto;
};

// Rows are found by codigo, not by position, and texto is returned whole, number included. Keep
// the texts within Latin-1, since GetCombDescricao decodes them that way.
constexpr CombDescricao kCombustiveis[] = {
    {1, "01 - ALCOOL"},
    {2, "02 - GASOLINA"},
    {3, "03 - DIESEL"},
    {4, "04 - GASOGENIO"},
    {5, "05 - GAS METANO"},
    {6, "06 - ELETRICO/FONTE INTERNA"},
    {7, "07 - ELETRICO/FONTE EXTERNA"},
    {8, "08 - GASOL/GAS NATURAL COMBUSTIVEL"},
    {9, "09 - ALCOOL/GAS NATURAL COMBUSTIVEL"},
    {10, "10 - DIESEL/GAS NATURAL COMBUSTIVEL"},
    {11, "11 - VIDE/CAMPO/OBSERVACAO"},
    {12, "12 - ALCOOL/GAS NATURAL VEICULAR"},
    {13, "13 - GASOLINA/GAS NATURAL VEICULAR"},
    {14, "14 - DIESEL/GAS NATURAL VEICULAR"},
    {15, "15 - GAS NATURAL VEICULAR"},
    {16, "16 - ALCOOL/GASOLINA"},
    {17, "17 - GASOLINA/ALCOOL/GAS NATURAL"},
    {18, "18 - GASOLINA/ELETRICO"},
};

bool mesmaAssinatura(const TSignature &a, const TSignature &b)
{
    return a.URI == b.URI && a.DigestValue == b.DigestValue && a.SignatureValue == b.SignatureValue &&
           a.X509Certificate == b.X509Certificate;
}

// The path and XML fields count too, so the same protocol number held with a different PathNFe
// compares as different.
bool mesmoProtocolo(const TProcNFe &a, const TProcNFe &b)
{
    return a.PathNFe == b.PathNFe && a.PathRetConsReciNFe == b.PathRetConsReciNFe &&
           a.PathRetConsSitNFe == b.PathRetConsSitNFe && a.tpAmb == b.tpAmb && a.verAplic == b.verAplic &&
           a.chNFe == b.chNFe && a.dhRecbto == b.dhRecbto && a.nProt == b.nProt && a.digVal == b.digVal &&
           a.cStat == b.cStat && a.xMotivo == b.xMotivo && a.Versao == b.Versao && a.cMsg == b.cMsg &&
           a.xMsg == b.xMsg && a.XML_NFe == b.XML_NFe && a.XML_prot == b.XML_prot;
}

} // namespace

// Matches by number, so "2" and "02" both give "02 - GASOLINA". A text that is not a number, or a
// number outside the table such as "99", comes back unchanged.
QString TveicProd::GetCombDescricao() const
{
    bool ok = false;
    const int codigo = tpComb.toInt(&ok);
    for (const CombDescricao &row : kCombustiveis) {
        if (ok && row.codigo == codigo)
            return QString::fromLatin1(row.texto);
    }
    return tpComb;
}

TNFe::TNFe()
{
    Emit.EnderEmit.cPais = kCodigoBrasil;
    Emit.EnderEmit.xPais = kPaisBrasil;
    Dest.EnderDest.cPais = kCodigoBrasil;
    Dest.EnderDest.xPais = kPaisBrasil;
}

// The default constructor does not run here, so the country values come from origem, even when it
// has others than the preset ones.
TNFe::TNFe(const TNFe &origem)
{
    Assign(origem);
}

TNFe &TNFe::operator=(const TNFe &origem)
{
    if (this != &origem)
        Assign(origem);
    return *this;
}

TNFe::~TNFe() = default;

void TNFe::Assign(const TNFe &origem)
{
    // Assign is public and can be called directly, so it needs its own self check besides the one
    // in operator=.
    if (this == &origem)
        return;
    infNFe = origem.infNFe;
    Ide = origem.Ide;
    Emit = origem.Emit;
    Avulsa = origem.Avulsa;
    Dest = origem.Dest;
    Retirada = origem.Retirada;
    Entrega = origem.Entrega;
    Det = origem.Det;
    Total = origem.Total;
    Transp = origem.Transp;
    Cobr = origem.Cobr;
    pag = origem.pag;
    infIntermed = origem.infIntermed;
    InfAdic = origem.InfAdic;
    exporta = origem.exporta;
    compra = origem.compra;
    cana = origem.cana;
    // The signature and the protocol are copied through their own Assign, unlike the plain groups
    // around them.
    Signature.Assign(origem.Signature);
    procNFe.Assign(origem.procNFe);
    autXML = origem.autXML;
    infNFeSupl = origem.infNFeSupl;
    infRespTec = origem.infRespTec;
}

// Stops at the first difference. The signature and the protocol go through the helper functions
// above, which list the fields that count.
bool TNFe::operator==(const TNFe &o) const
{
    return infNFe == o.infNFe && Ide == o.Ide && Emit == o.Emit && Avulsa == o.Avulsa && Dest == o.Dest &&
           Retirada == o.Retirada && Entrega == o.Entrega && Det == o.Det && Total == o.Total &&
           Transp == o.Transp && Cobr == o.Cobr && pag == o.pag && infIntermed == o.infIntermed &&
           InfAdic == o.InfAdic && exporta == o.exporta && compra == o.compra && cana == o.cana &&
           mesmaAssinatura(Signature, o.Signature) && mesmoProtocolo(procNFe, o.procNFe) &&
           autXML == o.autXML && infNFeSupl == o.infNFeSupl && infRespTec == o.infRespTec;
}

} // namespace tavil::fiscal
