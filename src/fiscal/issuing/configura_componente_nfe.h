#pragma once

#include <functional>

#include <QDate>
#include <QString>

#include "fiscal/nfe/model/nfe_enums.h"

namespace tavil::platform::db {
class Connection;
}

namespace tavil::fiscal {

class TFscNFe;
class TConfiguracoes;

// The program's copy of the store certificate's serial number (NFE-NUMSERIE): empty at start, filled by
// ConfiguraComponenteNFe while it is empty; the places that refresh it read the parameter again.
extern QString NumeroSerieCertificado;

// The part of a component's configuration that every document the issuer sends takes from the shared
// NF-e parameters: the certificate (a PFX file with its unscrambled password in advanced mode, else the
// token serial), the back ends (the advanced ones when NFE-LIB_OLD_DEFAULT is 0) and the machine settings
// of tavil.ini [FISCAL]. An advanced back-end value that is not an integer raises platform::EConvertError.
void ConfiguraCertificadoEBibliotecas(TConfiguracoes &conf, platform::db::Connection &conexao);

// Fills a new NF-e component from the shared parameters: the issuer's state, model, emission form,
// layout version, environment, certificate (a PFX file with its unscrambled password in advanced
// mode, else the token serial), folders, back ends and the progress handler. Raises what the reads
// raise; an advanced back-end value that is not an integer raises platform::EConvertError.
void ConfiguraComponenteNFe(TFscNFe &nfe, TfscModeloDF modelo, platform::db::Connection &conexao);

// The expiry date of the certificate the NF-e component is configured with (the A1 file of the advanced mode
// or the token's certificate of NFE-NUMSERIE, read again here). Raises EFscException "Certificado Digital
// não configurado!" when none is configured, and what the component raises when it cannot be read
// ("Certificado Digital não encontrado!", "Senha informada está errada").
QDate ValidadeCertificadoNFe(platform::db::Connection &conexao);

// The text the status window shows for a component status; empty for stIdle and the later statuses.
QString TextoStatusNFe(TStatusFscNFe status);

// How the progress handler shows a status: the status window of the user interface installs itself
// here (`texto` empty: hide the window). Without it nothing is shown.
using TExibeStatusNFe = std::function<void(const QString &texto)>;
void DefineExibicaoStatusNFe(TExibeStatusNFe exibe);
// The progress handler the component calls on each status change.
void ExibeStatusNFe(TStatusFscNFe status);

} // namespace tavil::fiscal
