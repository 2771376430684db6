#pragma once

#include <memory>
#include <vector>

#include "fiscal/cte/eventos/evento_cte.h"
#include "fiscal/cte/eventos/ret_evento_cte.h"
#include "fiscal/cte/webservices/cte_webservice.h"

namespace tavil::fiscal::cte {

// The detail schema of an event type (schErro for the types without a detail group).
TSchemaCTe SchemaDoEventoCTe(TfscTpEvento tipo);

// Sends the component's event: endpoint by the key's model and state (or the contingency place),
// RecepcaoEvento or RecepcaoEventoAN by the type, the signed eventoCTe validated against the event
// schema and its detail against the group's own schema, the envelope without header ("soap" prefix
// for MT, "soap12" elsewhere), the answer read and, for a registered event of the sent key, the
// procEventoCTe holding exactly the infEvento and Signature that were sent.
class TCTeEnvEvento : public TCTeWebService
{
public:
    TCTeEnvEvento(TFscCTe &owner, TEventoCTe &evento);

    void Clear() override;

    qint64 idLote = 0;
    int cStat = 0;
    QString xMotivo;
    TfscTipoAmbiente TpAmb = TfscTipoAmbiente::taHomologacao;
    TRetEventoCTe &EventoRetorno() { return *m_retorno; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TCTeEnvEvento"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    void MontarEnvelopeSoap() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString PrefixoArquivo() const override { return QString::number(idLote); }

private:
    QString GerarProcEvento(const QString &infEventoRetorno) const;

    TEventoCTe &m_evento;
    std::unique_ptr<TRetEventoCTe> m_retorno;
    QString m_cnpj;
    QString m_ie;
    int m_codigoUF = 0;
    // The event exactly as it was signed and sent.
    QString m_assinado;
};

} // namespace tavil::fiscal::cte
