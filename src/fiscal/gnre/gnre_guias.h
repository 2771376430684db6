#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "fiscal/gnre/gnre_model.h"
#include "fiscal/gnre/gnre_reader.h"
#include "fiscal/gnre/gnre_writer.h"

class QIODevice;

namespace tavil::fiscal::gnre {

class TFscGNRE;
class TGuias;

// One guide of the batch: its data, writer and reader, the text that is sent (GNRE guides carry no
// digital signature), validation, files, mail and printing.
class Guia
{
public:
    explicit Guia(TGuias &lista);
    Guia(const Guia &) = delete;
    Guia &operator=(const Guia &) = delete;

    TGNRE &GNRE() { return m_gnre; }
    const TGNRE &GNRE() const { return m_gnre; }
    TGNREW &Writer() { return m_writer; }
    TGNRER &Reader() { return m_reader; }

    QString NomeArq;
    const QString &XML() const { return m_xmlOriginal; }
    // Reads the guide from the text.
    void SetXML(const QString &xml) { LerXML(xml); }
    const QString &XMLOriginal() const { return m_xmlOriginal; }
    // Keeps the text; the prepared text follows it only when it carries a signature.
    void SetXMLOriginal(const QString &xml);
    // The prepared text (prepared first when empty).
    QString XMLAssinado();
    void SetXMLAssinado(const QString &xml) { m_xmlAssinado = xml; }
    bool Confirmada() const { return true; }
    bool Processada() const { return true; }
    QString Msg() const { return {}; }
    // The digits of c42_identificadorGuia.
    QString NumID() const;
    const QString &Alertas() const { return m_alertas; }
    const QString &ErroValidacao() const { return m_erroValidacao; }
    const QString &ErroValidacaoCompleto() const { return m_erroValidacaoCompleto; }
    const QString &ErroRegrasdeNegocios() const { return m_erroRegrasdeNegocios; }

    QString GerarXML();
    void Assinar();
    void Validar();
    bool VerificarAssinatura();
    bool ValidarRegrasdeNegocios() { return true; }
    bool LerXML(const QString &xml);
    bool LerArqIni(const QString &iniString);
    QString GerarGNReIni() const;
    bool GravarXML(const QString &nomeArquivo = {}, const QString &pathArquivo = {});
    bool GravarStream(QIODevice &destino);
    void EnviarEmail(const QString &para, const QString &assunto, const QStringList &mensagem, bool enviaPDF,
                     const QStringList &cc = {}, const QStringList &anexos = {});
    void Imprimir();
    void ImprimirPDF();

    // The full file name: an empty name takes NumID + "-gnre.xml" (raising "ID Inválido. Impossível
    // Salvar XML" when there are no digits), an empty folder the default folder.
    QString CalcularNomeArquivoCompleto(const QString &nomeArquivo = {}, const QString &pathArquivo = {});

private:
    QString CalcularNomeArquivo() const;
    QString CalcularPathArquivo();
    void gravarSeLigado(const QString &texto);

    TGuias &m_lista;
    TGNRE m_gnre;
    TGNREW m_writer{m_gnre};
    TGNRER m_reader{m_gnre};
    QString m_xmlAssinado;
    QString m_xmlOriginal;
    QString m_alertas;
    QString m_erroValidacao;
    QString m_erroValidacaoCompleto;
    QString m_erroRegrasdeNegocios;
};

// The guides that the component sends in one batch.
class TGuias
{
public:
    explicit TGuias(TFscGNRE &owner) : m_owner(owner) {}

    TFscGNRE &FscGNRE() const { return m_owner; }

    Guia &Add();
    Guia &Insert(int indice);
    Guia &Items(int indice);
    Guia &operator[](int indice) { return Items(indice); }
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }
    QString GetNamePath() const { return QStringLiteral("Guia"); }

    void GerarGNRE();
    void Assinar();
    void Validar();
    bool VerificarAssinatura(QString &erros);
    bool ValidarRegrasdeNegocios(QString &erros);
    void Imprimir();
    void ImprimirPDF();
    bool LoadFromFile(const QString &caminhoArquivo, bool gerarGNRE = false);
    bool LoadFromStream(QIODevice &origem, bool gerarGNRE = false);
    bool LoadFromString(const QString &xmlString, bool gerarGNRE = false);
    bool LoadFromIni(const QString &iniString);
    QString GerarIni() const;
    bool GravarXML(const QString &pathNomeArquivo = {});

private:
    TFscGNRE &m_owner;
    std::vector<std::unique_ptr<Guia>> m_itens;
};

} // namespace tavil::fiscal::gnre
