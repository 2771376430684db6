#pragma once

#include <QString>

#include "fiscal/cte/model/cte_conversao.h"
#include "fiscal/cte/model/cte_tree.h"
#include "fiscal/enums/identification_codes.h"
#include "platform/core/datetime.h"

// The CT-e INI document: one CT-e, CT-e OS or GTV-e as INI text (one section per group, one key per
// tag, repeated groups numbered with three digits per level, two for the complemented keys and the
// downloaders; decimals with "," or "."; dates dd/mm/yyyy or yyyy-mm-dd; names compared without regard
// to case). The text is UTF-8 with CR LF lines; values keep the system's fixed forms on every machine.
namespace tavil::fiscal::cte {

class TConfiguracoesCTe;

// What reading and writing take from the component's configuration.
struct TConfigCTeIni
{
    TVersaoCTe VersaoDF = TVersaoCTe::ve400;                     // default of "versao"; the rail keys
    int FormaEmissaoCodigo = 1;                                  // default of "tpemis"
    TfscTipoAmbiente Ambiente = TfscTipoAmbiente::taHomologacao; // default of "tpAmb"
    TModeloCTe ModeloDF = TModeloCTe::moCTe;                     // the writer's groups; "mod" when absent
};

TConfigCTeIni ConfigCTeIni(const TConfiguracoesCTe &configuracoes);

// The largest index of a numbered run of that width (999 for three digits, 99 for two).
inline constexpr int kMaxItensIniCTe = 999;

// Fills the tree from an INI text or from the name of a file holding one (a string holding "[", "]"
// and "=" is always text). Scalars are overwritten (by their defaults where keys are absent), runs are
// appended, conditional groups and fields the format does not carry keep their values. Raises
// EFscException with "String INI informada não é válida." or "Arquivo: <name> não encontrado.", and
// platform::EConvertError naming section and key for a date, time or wagon number that cannot be read;
// what was read before a failure stays in the tree.
void LerCTeIni(TCTe &cte, const QString &AIniString, const TConfigCTeIni &config = {});

// The INI text of the tree: groups by the configured model and layout, every line ending with CR LF,
// no empty line. Raises EFscCTeException with "CTe Inconsistente para gerar INI. Chave Inválida." when
// infCTe.Id holds no valid access key, and naming the group when a run holds more items than its width
// can number.
QString GerarCTeIni(const TCTe &cte, const TConfigCTeIni &config = {});

// A date or date-time value of the CT-e INI texts: "0" or empty is the empty date; dd/mm/yyyy ("-" or
// "." for "/") or yyyy-mm-dd, optionally with a time (hh:nn or hh:nn:ss, after a blank or "T"), a
// trailing "Z" or offset dropped. False for anything else.
bool IniDataCTe(const QString &valor, platform::TDateTime &data);

} // namespace tavil::fiscal::cte
