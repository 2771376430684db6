#pragma once

#include <QString>

#include "fiscal/gnre/gnre_enums.h"
#include "fiscal/webservices/configuracoes.h"

namespace tavil::platform {
class IniFile;
}

namespace tavil::fiscal::gnre {

struct TGeralConfGNRE
{
    TVersaoGNRE VersaoDF = TVersaoGNRE::ve100;
};

struct TArquivosConfGNRE
{
    // Folders by date use the guide's due date instead of the current date.
    bool EmissaoPathGNRE = false;
    // A guide's XML is not saved when it is prepared for sending.
    bool SalvarApenasGNREProcessadas = false;
    // Base folder of the returned guides' XML and PDF files.
    QString PathGNRE;
    // Folder of the returned guides' fixed-width text files (layout 1.00).
    QString PathArqTXT;
    bool SalvarTXT = false;
};

// The GNRE component's configuration: the fiscal-document configuration (`Base`: general switches,
// web services, certificates and folders, kept in the INI section "GNRe") and the GNRE parts.
class TConfiguracoesGNRE
{
public:
    explicit TConfiguracoesGNRE(TConfiguracoes &base);

    TConfiguracoes &Base;
    TGeralConfGNRE Geral;
    TArquivosConfGNRE Arquivos;

    // The folder of the returned guides: PathGNRE (or the save folder) + the folder rules with the
    // literal "GNRE", the CNPJ, the state registration and the date.
    QString GetPathGNRE(platform::TDateTime data = {}, const QString &cnpj = {}, const QString &ie = {});

    // The base's keys, then "VersaoDF" (ordinal) and the file keys in the section "GNRe".
    void GravarIni(platform::IniFile &ini) const;
    void LerIni(platform::IniFile &ini);
    // Copies the general, web-service, certificate and file parts (not the technical responsible).
    void Assign(TConfiguracoesGNRE &origem);
};

} // namespace tavil::fiscal::gnre
