#pragma once

#include <array>
#include <concepts>

#include <QString>
#include <QStringList>
#include <QVariant>

#include "fiscal/dfe/formato_campo.h"
#include "fiscal/enums/layer_enums.h"

namespace tavil::fiscal {

// Options of the tag writer.
struct TGeradorOpcoes
{
    QChar DecimalChar = QLatin1Char('.');
    bool SomenteValidar = false;
    bool IdentarXML = false;
    bool RetirarEspacos = true;
    bool RetirarAcentos = true;
    int NivelIdentacao = 0;
    int TamanhoIdentacao = 3;
    bool SuprimirDecimais = false;
    bool TagVaziaNoFormatoResumido = true;
    QString FormatoAlerta = kFormatoAlertaPadrao;
    QString QuebraLinha;
};

// The text XML writer of the fiscal documents: groups and fields are appended in document order,
// each field formatted by its kind and checked against the layout's size and occurrence; a violation
// becomes one line in ListaDeAlertas and never stops the writing. Optionally fills a line-oriented TXT
// image of the document from a template.
class TGerador
{
public:
    TGerador() = default;

    QString ArquivoFormatoXML;
    QString ArquivoFormatoTXT;
    QStringList LayoutArquivoTXT;
    QStringList ListaDeAlertas;
    QString TagNivel;
    QString IDNivel;
    TGeradorOpcoes Opcoes;
    QString Prefixo;
    QString IgnorarTagNivel;     // "|beginning|beginning|"
    QString IgnorarTagIdentacao; // "|beginning|beginning|"

    // Opens a group ("ide", "det nItem=\"1\"") or closes it ("/ide").
    void wGrupo(const QString &TAG, const QString &ID = {}, bool Identar = true);
    // Closes the group `nome` (as wGrupo("/" + nome)).
    void wFimGrupo(const QString &nome, bool Identar = true);
    // Whether a TXT image is being written (a group's ID serves only it).
    bool GerandoTXT() const { return !LayoutArquivoTXT.isEmpty(); }
    // Writes one field; a negative `ocorrencias` writes and checks nothing.
    void wCampo(TfscTipoCampo Tipo, const QString &ID, const QString &TAG, int min, int max, int ocorrencias,
                const QVariant &valor, const QString &Descricao = {}, bool ParseTextoXML = true,
                const QString &Atributo = {});
    // Money and date-time values as themselves (only these exact types: an int stays a plain number).
    template <typename V>
    requires std::same_as<V, platform::Currency> || std::same_as<V, platform::TDateTime>
    void wCampo(TfscTipoCampo Tipo, const QString &ID, const QString &TAG, int min, int max, int ocorrencias,
                V valor, const QString &Descricao = {}, bool ParseTextoXML = true,
                const QString &Atributo = {})
    {
        // (converting leaves a number's text as it is; unconverted text goes the general way)
        if constexpr (std::same_as<V, platform::Currency>) {
            if (Atributo.isEmpty() && ParseTextoXML) {
                wCampoDec(Tipo, ID, TAG, min, max, ocorrencias, valor, Descricao);
                return;
            }
        }
        wCampo(Tipo, ID, TAG, min, max, ocorrencias, QVariant::fromValue(valor), Descricao, ParseTextoXML,
               Atributo);
    }
    // The kinds the documents write most, by their own types: the same text and alerts as wCampo with the
    // value in a variant. With no TXT image, no prefix and not only validating, a field that raises no
    // alert is formatted and escaped straight into the text; anything else goes through wCampo.
    void wCampoStr(const QString &ID, const QString &TAG, int min, int max, int ocorrencias,
                   const QString &valor, const QString &Descricao = {}, bool ParseTextoXML = true);
    void wCampoEsp(const QString &ID, const QString &TAG, int min, int max, int ocorrencias,
                   const QString &valor, const QString &Descricao = {});
    void wCampoInt(TfscTipoCampo Tipo, const QString &ID, const QString &TAG, int min, int max,
                   int ocorrencias, qint64 valor, const QString &Descricao = {});
    void wCampoDec(TfscTipoCampo Tipo, const QString &ID, const QString &TAG, int min, int max,
                   int ocorrencias, platform::Currency valor, const QString &Descricao = {});
    void wCampoDbl(TfscTipoCampo Tipo, const QString &ID, const QString &TAG, int min, int max,
                   int ocorrencias, double valor, const QString &Descricao = {});
    // CNPJ or CPF element chosen by the number of digits.
    void wCampoCNPJCPF(const QString &ID1, const QString &ID2, const QString &CNPJCPF,
                       bool obrigatorio = true, bool PreencheZeros = true);
    // CNPJ / CPF of a party that may be foreign (cPais other than 1058 writes an empty element).
    void wCampoCNPJ(const QString &ID, const QString &CNPJ, int cPais, bool obrigatorio);
    void wCampoCPF(const QString &ID, const QString &CPF, int cPais, bool obrigatorio);
    void wAlerta(const QString &ID, const QString &TAG, const QString &Descricao, const QString &Alerta);
    // Appends a ready-made fragment unchanged.
    void wTexto(const QString &Texto) { ArquivoFormatoXML += Texto; }

    // TXT image.
    void gtNivel(const QString &ID);
    void gtCampo(const QString &Tag, const QString &ConteudoProcessado);
    void gtAjustarRegistros(const QString &ID);

    // Writes the XML in UTF-8 (the encoding it declares), or the TXT image in Windows-1252, to the file
    // with a line break after it; throws EFscException when the file cannot be written.
    bool SalvarArquivo(const QString &CaminhoArquivo,
                       TfscFormatoGravacao FormatoGravacao = TfscFormatoGravacao::fgXML) const;

private:
    QString recuo() const;
    template <typename Texto> void anexaLinha(const Texto &elemento);
    // An optional field (no occurrence required) whose value is empty: nothing to write and nothing to alert.
    bool opcionalSemValor(TfscTipoCampo Tipo, int min, int max, const QVariant &valor) const;
    // Whether nothing calls for wCampo's general routine before the value is looked at.
    bool direto(const QString &TAG) const;
    // A formatted number (ASCII) written as the field, when it raises no alert; false (nothing written)
    // when it does.
    bool numeroDireto(const QString &TAG, int min, int max, int ocorrencias, const char *texto, qsizetype n,
                      bool zero);
    // A money value or a double written as a decimal field by numeroDireto; false when it is not.
    template <typename Valor>
    bool decimalDireto(TfscTipoCampo Tipo, const QString &TAG, int min, int max, int ocorrencias,
                       Valor valor);
    // The start tag of an element with room for `conteudo` characters after it: where the content goes.
    char16_t *abreElemento(const QString &nome, qsizetype conteudo);
    // The end tag after the content that ends at `fim`, and the text cut there.
    void fechaElemento(const QString &nome, char16_t *fim);
    // An element without content, in the short or the long form as the options ask.
    void elementoVazio(const QString &nome, const QString &attr = {});
    // Takes a closed group out of the group path kept for the alerts.
    void tiraDoNivel(QStringView nome);
    // The first letters of a list's items, kept for the list last seen: most names start with none of them.
    struct IniciaisDaLista
    {
        QString lista;
        std::array<bool, 128> inicial{};
        bool outras = false; // an item starts with a letter beyond ASCII
        bool barra = false;  // an item starts with "/" (it could name an end tag)
    };
    static void atualiza(const QString &lista, IniciaisDaLista &iniciais);
    bool comecaComItem(const QString &texto, const QString &lista, IniciaisDaLista &iniciais) const;
    IniciaisDaLista m_iniciaisNivel;
    IniciaisDaLista m_iniciaisIdentacao;
};

} // namespace tavil::fiscal
