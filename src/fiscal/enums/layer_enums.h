#pragma once

#include <cstdint>

namespace tavil::fiscal {

// Enumerations of the fiscal layer that have no code in the layouts.

// Field kind of the tag writer and reader, and of the DOM-based writers and readers (TTipoCampoXml).
enum class TfscTipoCampo : std::uint8_t {
    tcStr,
    tcInt,
    tcDat,
    tcDatHor,
    tcEsp,
    tcDe2,
    tcDe3,
    tcDe4,
    tcDe5,
    tcDe6,
    tcDe7,
    tcDe8,
    tcDe10,
    tcHor,
    tcDatCFe,
    tcHorCFe,
    tcDatVcto,
    tcDatHorCFe,
    tcBoolStr,
    tcStrOrig,
    tcNumStr,
    tcInt64,
    tcDe1,
    tcDatBol,
    tcDatMDA // month/day/year, read by the DOM-based readers only
};

enum class TfscFormatoGravacao : std::uint8_t { fgXML, fgTXT };

// When the writer puts the signature group in the document.
enum class TfscTagAssinatura : std::uint8_t {
    taSempre,
    taNunca,
    taSomenteSeAssinada,
    taSomenteParaNaoAssinada
};

enum class TForcarGeracaoTag : std::uint8_t {
    fgtNunca,
    fgtSomenteProducao,
    fgtSomenteHomologacao,
    fgtSempre
};

enum class TDetFormato : std::uint8_t { tdetInteger, tdetMascara };

// Printing options.
enum class TfscPercentualTributos : std::uint8_t { ptValorProdutos, ptValorNF, ptPersonalizado };
enum class TPosRecibo : std::uint8_t { prCabecalho, prRodape, prEsquerda };
enum class TPosReciboLayout : std::uint8_t { prlPadrao, prlBarra };
enum class TfscImprimeDescAcrescItem : std::uint8_t { idaiSempre, idaiNunca, idaiComValor };
enum class TfscTamanhoPapel : std::uint8_t { tpA4, tpA4_2vias, tpA5 };
enum class TImprimirUnidQtdeValor : std::uint8_t { iuComercial, iuTributavel, iuComercialETributavel };

} // namespace tavil::fiscal
