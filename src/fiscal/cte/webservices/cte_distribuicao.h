#pragma once

#include <memory>

#include <QStringList>

#include "fiscal/cte/webservices/cte_webservice.h"
#include "fiscal/webservices/nfe_distribuicao.h"

namespace tavil::fiscal::cte {

// The national CT-e feed (CTeDistribuicaoDFe of the national environment): by last NSU, one NSU or one
// access key; each authorised CT-e, CT-e OS, GTV-e and event is named by the digits of its key or Id, listed
// in ListaArqs and saved in the download folders; summaries are neither named nor saved.
class TDistribuicaoDFe : public TCTeWebService
{
public:
    explicit TDistribuicaoDFe(TFscCTe &owner);

    void Clear() override;

    int cUFAutor = 0;
    QString CNPJCPF;
    QString ultNSU;
    QString NSU;
    QString chCTe;
    // The name of the last document handled.
    QString NomeArq;
    QStringList ListaArqs;
    TRetDistDFeInt &retDistDFeInt() { return *m_retorno; }

protected:
    QString NomeClasse() const override { return QStringLiteral("TDistribuicaoDFe"); }
    void DefinirURL() override;
    void DefinirServicoEAction() override;
    void DefinirDadosMsg() override;
    bool TratarResposta() override;
    QString MontarMsgLog() override;
    QString MontarMsgErro(const std::exception *) override;

private:
    QString CaminhoDocumento(const TdocZipCollectionItem &item) const;

    std::unique_ptr<TRetDistDFeInt> m_retorno;
};

} // namespace tavil::fiscal::cte
