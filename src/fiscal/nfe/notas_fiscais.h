#pragma once

#include <memory>
#include <vector>

#include <QString>

#include "fiscal/nfe/nota_fiscal.h"

class QIODevice;

namespace tavil::fiscal {

// The documents of one NF-e component: batch generation, signing, validation and verification,
// loading from files, streams and texts (several documents in one text), saving and printing.
class TNotasFiscais
{
public:
    explicit TNotasFiscais(TNFeComponente &componente);
    TNotasFiscais(const TNotasFiscais &) = delete;
    TNotasFiscais &operator=(const TNotasFiscais &) = delete;

    TNFeComponente &FscNFe() { return m_componente; }

    NotaFiscal &Add();
    NotaFiscal &Insert(int indice);
    // 0-based; any other index throws std::out_of_range.
    NotaFiscal &Items(int indice);
    int Count() const { return int(m_itens.size()); }
    void Clear() { m_itens.clear(); }
    void Delete(int indice);

    void GerarNFe();
    // The batch the authority takes (enviNFe in `espacoNomes`, version `versao`, number `lote` escaped, then
    // `indicador` as given and each document's signed NFe element, in order).
    QString TextoDoLote(const QString &espacoNomes, const QString &versao, const QString &lote,
                        const QString &indicador);
    void Assinar();
    // Stops at the first document that fails (its exception rises).
    void Validar();
    // Verifies every document; false, with each failing document's ErroValidacao, when any fails.
    bool VerificarAssinatura(QString &erros);
    // Every document's business rules; each distinct failure text once, in `erros`.
    bool ValidarRegrasdeNegocios(QString &erros);

    void Imprimir();
    void ImprimirCancelado();
    void ImprimirResumido();
    void ImprimirPDF();
    void ImprimirPDF(QIODevice &destino);
    void ImprimirResumidoPDF();
    void ImprimirResumidoPDF(QIODevice &destino);

    // Each appends one document per NF-e found; true when the list is not empty afterwards.
    bool LoadFromFile(const QString &arquivo, bool gerarNFe = false);
    bool LoadFromStream(QIODevice &origem, bool gerarNFe = false);
    bool LoadFromString(const QString &xml, bool gerarNFe = false);
    // Appends one document read from an NF-e INI text (or the name of a file holding one).
    bool LoadFromIni(const QString &AIniString);
    // The NF-e INI text of the first document; empty for an empty list.
    QString GerarIni();

    // With an empty name every document goes to its own default file; true when every save worked.
    bool GravarXML(const QString &arquivo = {});
    bool GravarTXT(const QString &arquivo = {});

private:
    TNFeDANFE &ExigirDANFE();
    std::size_t verificado(int indice) const;

    TNFeComponente &m_componente;
    std::vector<std::unique_ptr<NotaFiscal>> m_itens;
};

} // namespace tavil::fiscal
