#pragma once

// What each company's database keeps about the sharing of registrations between the companies of a group:
// the configuration row of tb_multi_config and the group's companies in TB_FILIAIS.

#include "shared/persistence/sharing/tabela_json.h"

namespace tavil::shared {

// The one configuration row (CNPJ = 1). A database without it reads as sharing off (every flag 0);
// the first save inserts it, later saves update it. Flags hold 1 for yes and 0 for no.
class Ttb_multi_config : public TTabelaJson
{
public:
    Ttb_multi_config(QObject *owner, platform::db::Connection *connection);

    // The key of the configuration row.
    static constexpr qint64 kChaveConfiguracao = 1;

    qint64 CNPJ() const;
    void setCNPJ(qint64 valor);
    QString EMAIL() const;
    void setEMAIL(const QString &valor);
    QString SENHA() const;
    void setSENHA(const QString &valor);
    QString TOKEN() const;
    void setTOKEN(const QString &valor);

    int SINC_CLIENTE() const;
    void setSINC_CLIENTE(int valor);
    int Sinc_CampoAdicionalCliente() const;
    void setSinc_CampoAdicionalCliente(int valor);
    int Sinc_CampoObsCliente() const;
    void setSinc_CampoObsCliente(int valor);
    int SINC_FORNEC() const;
    void setSINC_FORNEC(int valor);
    int Sinc_CampoAdicionalFornecedor() const;
    void setSinc_CampoAdicionalFornecedor(int valor);
    int SINC_LIMITE() const;
    void setSINC_LIMITE(int valor);
    int SINC_PRODUTOS() const;
    void setSINC_PRODUTOS(int valor);
    int Sinc_CampoAdicionalProduto() const;
    void setSinc_CampoAdicionalProduto(int valor);
    int Sinc_CampoObsProduto() const;
    void setSinc_CampoObsProduto(int valor);
    int UTILIZA_MULTI_EMPRESA() const;
    void setUTILIZA_MULTI_EMPRESA(int valor);
    int BASE_PRINCIPAL() const;
    void setBASE_PRINCIPAL(int valor);
    // Products' ICMS taxation is never shared: every save writes 0.
    int SINC_PROD_ICMS() const;
    void setSINC_PROD_ICMS(int valor);
    int SINC_PROD_VLR_VENDA() const;
    void setSINC_PROD_VLR_VENDA(int valor);
    int SINC_PROD_PRC_CUSTO() const;
    void setSINC_PROD_PRC_CUSTO(int valor);
    int SINC_ESTOQUE_FORNECEDOR() const;
    void setSINC_ESTOQUE_FORNECEDOR(int valor);
    int UseRangeID() const;
    void setUseRangeID(int valor);
    int SINC_UNIDADE_MEDIDA() const;
    void setSINC_UNIDADE_MEDIDA(int valor);
    int Sinc_TaxaNFe() const;
    void setSinc_TaxaNFe(int valor);
    int Sinc_TaxaNFCe() const;
    void setSinc_TaxaNFCe(int valor);
    int Sinc_CampoVendedorCliente() const;
    void setSinc_CampoVendedorCliente(int valor);
    int Sinc_Aliquota_ISS() const;
    void setSinc_Aliquota_ISS(int valor);
    int Sinc_CampoObsFornecedor() const;
    void setSinc_CampoObsFornecedor(int valor);

    void gravar() override;
    void gravarSemValidacoes() override;
};

// One company of the group. Changes are recorded in TB_FILIAIS_LOG while the change logging is on.
class Ttb_filiais : public TTabelaJson
{
public:
    Ttb_filiais(QObject *owner, platform::db::Connection *connection);

    // The CNPJ as a number (its 14 digits; leading zeros are not kept).
    qint64 CNPJ() const;
    void setCNPJ(qint64 valor);
    QString NOME() const;
    void setNOME(const QString &valor);
    // 1 for the company of this database (TB_EMITENTE), 0 for the others.
    int LOCAL() const;
    void setLOCAL(int valor);
    int ATIVO() const;
    void setATIVO(int valor);
    int ID() const;
    void setID(int valor);
    QString SERIAL() const;
    void setSERIAL(const QString &valor);

    // The CNPJ number as its 14 digits (zeros on the left) and back; a text with anything but digits and the
    // marks ". / -", or with more than 14 digits, gives 0.
    static QString CnpjComoTexto(qint64 cnpj);
    static qint64 CnpjComoNumero(const QString &texto);
};

} // namespace tavil::shared
