#pragma once

#include <memory>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "fiscal/dfe/formato_campo.h"
#include "fiscal/dfe/xml_documento.h"
#include "fiscal/dfe/xml_node_reader.h"

namespace tavil::fiscal {

class TSignature;

struct TFscXmlWriterOptions
{
    QChar DecimalChar = QLatin1Char('.');
    bool SomenteValidar = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    bool IdentarXML = false;
    bool SuprimirDecimais = false;
    QString FormatoAlerta = kFormatoAlertaPadrao;
    QString QuebraLinha = QStringLiteral(";");
    virtual ~TFscXmlWriterOptions() = default;
};

// Base of the fiscal writers that build a document object model (events and their kin): the document,
// the typed field writer, the CNPJ/CPF writer, the alert list and the Signature element. Descendants
// build one document each in GerarXml; the document is saved in UTF-8 without declaration, without
// indentation and with every element without content as start tag plus end tag.
class TFscXmlWriter
{
public:
    TFscXmlWriter();
    virtual ~TFscXmlWriter();
    TFscXmlWriter(const TFscXmlWriter &) = delete;
    TFscXmlWriter &operator=(const TFscXmlWriter &) = delete;

    QStringList ListaDeAlertas;
    QString PrefixoPadrao;

    xmlDoc *Document() const { return m_document.get(); }
    TFscXmlWriterOptions &Opcoes();
    // The document as text.
    QString Xml() const;

    virtual xmlNode *CriaElemento(const QString &nome, const QString &ns = {}, const QString &prefixo = {});
    // The element for one field (the caller appends it), or null when nothing is to be written.
    virtual xmlNode *GravaCampo(TTipoCampoXml Tipo, const QString &ID, const QString &TAG, int min, int max,
                                int ocorrencias, const QVariant &valor, const QString &Descricao = {},
                                bool ParseTextoXML = true, const QString &Atributo = {});
    virtual bool GerarXml() = 0;
    QString ObterNomeArquivo() const { return {}; }

protected:
    virtual std::unique_ptr<TFscXmlWriterOptions> CriaOpcoes() = 0;
    xmlNode *GravaCNPJCPF(const QString &ID1, const QString &ID2, const QString &CNPJCPF,
                          bool obrigatorio = true, bool PreencheZeros = true);
    void AdicionaAlerta(const QString &ID, const QString &TAG, const QString &Alerta,
                        const QString &Descricao = {});
    xmlNode *GeraSignature(const TSignature &assinatura);

private:
    XmlDocPtr m_document;
    std::unique_ptr<TFscXmlWriterOptions> m_opcoes;
};

} // namespace tavil::fiscal
