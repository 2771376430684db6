#pragma once

#include <QString>

#include "fiscal/cte/model/cte_conversao.h"
#include "fiscal/enums/event_codes.h"
#include "fiscal/webservices/configuracoes.h"
#include "platform/core/datetime.h"

namespace tavil::platform {
class IniFile;
}

namespace tavil::fiscal::cte {

// The CT-e part of the general settings: the component's document model and layout version.
class TGeralConfCTe
{
public:
    TModeloCTe ModeloDF() const { return m_modelo; }
    // Keeps ModeloDFCodigo equal to the model's code.
    void SetModeloDF(TModeloCTe modelo);
    // 57, 64 or 67.
    int ModeloDFCodigo() const { return m_codigo; }
    TVersaoCTe VersaoDF = TVersaoCTe::ve300;

private:
    TModeloCTe m_modelo = TModeloCTe::moCTe;
    int m_codigo = 57;
};

// The CT-e part of the file settings. The number-voiding and event folders, the municipality file and its
// switch are the fiscal-document configuration's (Arquivos.PathInu, Arquivos.PathEvento,
// Dados.Arquivos.NormatizarMunicipios, Dados.Arquivos.PathArquivoMunicipios).
struct TArquivosConfCTe
{
    // A CT-e's folder is dated by its emission date instead of the current date.
    bool EmissaoPathCTe = false;
    // CT-e files are saved only when processed (the signed file is not saved when signing).
    bool SalvarApenasCTeProcessados = false;
    // Base folder of the CT-e files; the save folder when empty.
    QString PathCTe;
};

// The configuration of the CT-e component: the fiscal-document configuration, kept in the INI section
// "CTe" with the services table "FscCTeServicos", and the CT-e parts.
class TConfiguracoesCTe : public TConfiguracoes
{
public:
    TConfiguracoesCTe(TConfiguracoesNFe &dados, const TFscDFe *owner);

    TGeralConfCTe GeralCTe;
    TArquivosConfCTe ArquivosCTe;

    // The folder of a CT-e file: the literal (and model word) "CTe" for 57, "GTVe" for 64, "CTeOS" for
    // 67, the component's model word for 0, none for any other code.
    QString GetPathCTe(platform::TDateTime data = {}, const QString &cnpj = {}, const QString &ie = {},
                       int modelo = 0);
    // PathInu with the literal "Inu".
    QString GetPathInuCTe(platform::TDateTime data = {}, const QString &cnpj = {}, const QString &ie = {});
    // PathEvento with the literal "Evento", then (with AdicionarLiteral) the event's name
    // ("PrestDesacordo", "Cancelamento", "CCe").
    QString GetPathEventoCTe(TfscTpEvento tipoEvento, const QString &cnpj = {}, const QString &ie = {},
                             platform::TDateTime data = {});

    // The base keys, then the CT-e keys in the section "CTe". Reading refuses a ModeloDF or VersaoDF
    // outside its enumeration.
    void GravarIni(platform::IniFile &ini) const override;
    void LerIni(platform::IniFile &ini) override;
    // Copies every part of another CT-e configuration (the general and file parts, the web services, the
    // certificates and the technical responsible).
    void Assign(const TConfiguracoesCTe &origem);
};

} // namespace tavil::fiscal::cte
