#pragma once

#include "shared/payments/tef/tef_arquivo.h"
#include "shared/payments/tef/tef_tipos.h"

// The gestores' answers: the component's answer (gestor kind, payment order and fiscal index kept in lines
// 899-002/003) and the file-exchange answer with its line mapping.
namespace tavil::shared::tef {

class TFscTEFDResp : public TFscTEFResp
{
public:
    TFscTEFDTipo TipoGP = gpNenhum;

    int OrdemPagamento() const { return m_ordemPagamento; }
    void SetOrdemPagamento(int ordem); // also writes 899-003
    QString IndiceFPG_ECF() const { return m_indiceFPG; }
    void SetIndiceFPG_ECF(const QString &indice); // also writes 899-002

    void Clear() override;
    void Assign(const TFscTEFResp &origem) override;
    void ProcessarTipoInterno(const TFscTEFLinha &linha) override;
    // Whether the answer read is whole (a backup that is not is set aside at start-up).
    virtual bool Completa() const { return true; }

private:
    int m_ordemPagamento = 0;
    QString m_indiceFPG;
};

class TFscTEFDRespTXT : public TFscTEFDResp
{
public:
    TFscTEFDRespTXT() { Clear(); }
    // Approved when the trimmed status reads as the integer 0 or is "P1" in any case.
    bool GetTransacaoAprovada() const override;
    void ConteudoToProperty() override;
    bool TrailerOk() const { return !Trailer.isEmpty(); }
    bool Completa() const override { return TrailerOk(); }
    static QString RemoverAspas(const QString &linha);
};

} // namespace tavil::shared::tef
