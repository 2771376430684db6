#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "backoffice/registrations/products/product_form_fields.h"
#include "backoffice/registrations/products/ui/product_form_tab.h"

class QCheckBox;
class QComboBox;
class QFormLayout;
class QLineEdit;
class QTableWidget;

namespace tavil::backoffice {

// The product form's "Tributos Adicionais" tab over the form's record: "Indicador de Escala:", the
// manufacturer's CNPJ (refused when invalid, shown formatted otherwise), the rates (the NF-e one, the
// NFC-e/CF-e and non-taxpayer one, partilha and FCP), the destination rate and the relief reason, "Indicador
// de Trib:" (a choice other than the stored one asks and fills the tax fields), CST PIS/COFINS with the
// nature of revenue, the ANP code with its picker and the fuel data, the benefit codes with their pickers
// (or by the CFOP table), and the chart-of-accounts search ("Conta:").
class TAbaTributosProduto : public TAbaProduto
{
    Q_OBJECT
public:
    // What the tab asks of the form.
    struct Ligacoes : TLigacoesAbaProduto
    {
        // The first tab's fiscal codes (CST CF-e, CSOSN, IPI ...) written into the record.
        std::function<void()> leCamposFiscais;
        // The CST NFe typed on the first tab.
        std::function<QString()> cstNFe;
        // An account found: the focus goes to the form's OK.
        std::function<void()> contaEscolhida;
    };

    TAbaTributosProduto(platform::db::Connection &conexao, TCadastroProduto &cadastro,
                        const TParametrosProduto &parametros, Ligacoes ligacoes, QWidget *parent = nullptr);

    QComboBox *ComboBoxEscala = nullptr;
    QLineEdit *EditCNPJFabricante = nullptr;
    // The rate of the NF-e (dblTaxa) and of the NFC-e/CF-e and NF-e to non-taxpayers (ID_CTI_CFE).
    QComboBox *dblTaxa = nullptr, *dblTaxaCFe = nullptr, *dblTaxaPartilha = nullptr, *dblTaxaFCP = nullptr,
              *dblMotivoDeso = nullptr, *dblIndicadorTrib = nullptr;
    QLineEdit *KvDBEditPIS = nullptr, *KvDBEditCOFINS = nullptr; // percentages (empty: none)
    QLineEdit *KvDBEditAliqInterna = nullptr, *KvDBEditCSTPIS = nullptr, *KvDBEditCSTCOFINS = nullptr,
              *KvDBEditNatReceita = nullptr, *KvDBEditANP = nullptr, *KvDBEditCBenefNFe = nullptr,
              *KvDBEditCBenefCFe = nullptr;
    QCheckBox *dbCodBeneficCFOP = nullptr;
    QLineEdit *EditPlanoConta = nullptr;
    QTableWidget *DBGridPlanoContas = nullptr;

    // The record's tax fields into the controls, and back.
    void mostra();
    void le();
    // The rates offered for goods or services (`limpaForaDaLista`: a rate of the record not offered leaves
    // it).
    void carregaTaxas(bool servico, bool limpaForaDaLista = false);
    // The layout by item type: the goods-only rows, scale and manufacturer for goods.
    void ajusta(bool servico, bool camposProduto);
    // The NF-e rate chosen.
    QString taxaEscolhida() const;

    // Leaving a rate (`cfe`: the NFC-e/CF-e one): the fiscal-printer notice, then the CST/base warning.
    void dblTaxa_UFExit(bool cfe);
    void dblIndicadorTribCloseUp();
    void EditCNPJFabricanteExit();
    // The ANP code and the benefit codes with their pickers (`codigo` given: chosen without the list), the
    // nature of revenue's rule.
    void KvDBEditANPExit();
    void sbAddCodANPClick(const std::optional<QString> &codigo = std::nullopt);
    void sbAddCodBeneficioClick(bool cfe, const std::optional<QString> &codigo = std::nullopt);
    void dbCodBeneficCFOPClick();
    void DSESTOQUEDataChange();
    // "Informações adicionais para GLP" (`dados` given: taken without the dialog).
    void BitBtn1Click(const std::optional<TDadosCombustivel> &dados = std::nullopt);
    // "Conta:": Enter searches the chart of accounts; a row of the list chooses; leaving checks the text.
    void EditPlanoContaEnter();
    void escolheConta(int linha);
    void PanelPlanoContaExit();

private:
    void carregaIndicadores();
    void montaPlanoContas(QFormLayout *f);

    const TParametrosProduto &m_parametros;
    Ligacoes m_ligacoes;
    QFormLayout *m_formTributos = nullptr;
    std::vector<TContaPlano> m_contas;
    bool m_pesquisandoConta = false;
};

} // namespace tavil::backoffice
