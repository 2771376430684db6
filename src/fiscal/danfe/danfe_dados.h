#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "fiscal/nfe/model/nfe_document_tree.h"
#include "platform/report/report_data.h"

// The eighteen datasets every DANFE, event and voiding layout reads, by the names, fields and sizes the
// layouts bind to, and the module that fills them from a document, an event list or a voiding result.
namespace tavil::fiscal {

class TFscNFeDANFEClass;
class TEventoNFe;
class TRetInutNFe;
class TFscNFe;

enum class TTipoCampoDanfe { Texto, Float, Inteiro, DataHora, Booleano, Blob, Imagem };

struct TCampoDanfe
{
    QString nome;
    TTipoCampoDanfe tipo = TTipoCampoDanfe::Texto;
    int tamanho = 0; // texts: the longest value kept (longer ones are cut)
};

// One in-memory dataset: fields defined by code, rows appended and posted; names matched regardless of
// case. A text longer than its field is cut to the field's size.
class TDanfeDataSet : public platform::report::ReportDataSet
{
public:
    explicit TDanfeDataSet(const QString &nome) : m_nome(nome) {}

    const QString &nome() const { return m_nome; }
    void DefineCampos(std::vector<TCampoDanfe> campos);
    const std::vector<TCampoDanfe> &campos() const { return m_campos; }
    // Empties the rows (the fields stay).
    void Limpa() { m_linhas.clear(); }
    // Appends an empty row and makes it the current one.
    void Append();
    void Set(const QString &campo, const QVariant &valor);
    QVariant Get(int linha, const QString &campo) const;
    QVariant Get(const QString &campo) const { return Get(0, campo); }
    bool Vazio() const { return m_linhas.empty(); }

    QStringList fieldNames() const override;
    int rowCount() const override { return int(m_linhas.size()); }
    QVariant value(int row, int field) const override;

    // Text form for comparisons: the name, then one line per row with every field.
    QString Dump() const;

private:
    QString m_nome;
    std::vector<TCampoDanfe> m_campos;
    std::vector<QVariantList> m_linhas;
};

class TFscNFeFRClass
{
public:
    // The datasets in the order layouts list them.
    static const QStringList &NomesDataSets();

    explicit TFscNFeFRClass(TFscNFeDANFEClass *owner);

    TFscNFeDANFEClass &Owner() const { return *m_owner; }
    TDanfeDataSet &DataSet(const QString &nome) const;
    std::shared_ptr<TDanfeDataSet> DataSetPtr(const QString &nome) const;
    // The text form of every dataset, in the order of NomesDataSets.
    QString Dump() const;

    // The document being filled (not owned); the event list and the voiding result likewise.
    const TNFe *FNFe = nullptr;
    const TEventoNFe *FEvento = nullptr;
    const TRetInutNFe *FInutilizacao = nullptr;
    // The NF-e component (not owned), for the contingency key and the NFC-e addresses.
    TFscNFe *FscNFe = nullptr;
    // The configured line-break marker of correction texts.
    QString QuebraDeLinha = QStringLiteral("|");
    // The DANFE component's watermark text, appended to Mensagem0.
    QString MarcaDaguaMSG;

    void CarregaDadosNFe();
    void CarregaDadosEventos();
    void CarregaDadosInutilizacao();

    void CarregaDadosParametros();
    void CarregaDadosIdentificacao();
    void CarregaDadosEmitente();
    void CarregaDadosDestinatario();
    void CarregaDadosProdutos();
    void CarregaDadosCalculoImposto();
    void CarregaDadosTransportador();
    void CarregaDadosVeiculo();
    void CarregaDadosVolumes();
    void CarregaDadosDuplicatas();
    void CarregaDadosISSQN();
    void CarregaDadosLocalRetirada();
    void CarregaDadosLocalEntrega();
    void CarregaDadosFatura();
    void CarregaDadosPagamento();
    void CarregaDadosInformacoesAdicionais();

    static QString NormalizaNomeMunicipio(const QString &nome);
    static QString FormataCEP(int cep);
    static QString FormataFone(const QString &fone);
    void AdicionaMensagem0(const QString &marcador);
    // The QR-code text of an NFC-e: the one it carries. Only a document not yet processed (without its
    // protocol) and carrying none gets one built by the NF-e component, which needs the CSC; a stored,
    // processed document is printed as it stands.
    QString TextoQrCode() const;

private:
    TFscNFeDANFEClass *m_owner;
    std::vector<std::shared_ptr<TDanfeDataSet>> m_dataSets;
};

} // namespace tavil::fiscal
