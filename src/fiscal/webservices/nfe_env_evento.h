#pragma once

#include <memory>
#include <vector>

#include "fiscal/webservices/evento_nfe.h"
#include "fiscal/webservices/nfe_webservice.h"
#include "fiscal/webservices/retornos_nfe.h"

namespace tavil::fiscal {

// The log text of an event answer (shared by the NF-e and CT-e event services); the reception line only
// when the answer holds a result.
QString MontarMsgLogEvento(const QString &versao, TfscTipoAmbiente tpAmb, const QString &verAplic, int cStat,
                           const QString &xMotivo, bool temResultado, platform::TDateTime dhRegEvento);

// The detail schema of an event type (schErro for the types the batch cannot send).
TSchemaNFe SchemaDoEvento(TfscTpEvento tipo);

// Sends the component's event batch: picks the authority by event type, signs each event alone,
// validates the batch and each detail against their schemas, reads the answer and saves every
// registered event as a procEventoNFe.
class TNFeEnvEvento : public TNFeWebService
{
public:
    TNFeEnvEvento(TFscNFe &owner, TEventoNFe &evento);

    void Clear() override;

    qint64 idLote = 0;
    int cStat = 0;
    QString xMotivo;
    TfscTipoAmbiente TpAmb = TfscTipoAmbiente::taHomologacao;
    TRetEventoNFe &EventoRetorno() { return *m_retorno; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TNFeEnvEvento"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirParamsIntegrador() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() const override { return QString::number(idLote); }

private:
    // The position of the answer's result for an event (-1 when none has its key).
    int ResultadoDoEvento(const TInfEvento &evento) const;
    QString GerarProcEvento(size_t i, const QString &infEventoRetorno) const;

    TEventoNFe &m_evento;
    std::unique_ptr<TRetEventoNFe> m_retorno;
    QString m_cnpj;
    QString m_ie;
    // Each event exactly as it was signed and sent.
    std::vector<QString> m_assinados;
};

} // namespace tavil::fiscal
