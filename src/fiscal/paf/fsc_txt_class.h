#pragma once

#include "platform/core/currency.h"
#include "platform/core/datetime.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <stdexcept>

namespace tavil::fiscal::paf {

using platform::Currency;
using platform::TDateTime;

// The layout every register writer is given; the point of sale writes lpPAFNFCe.
enum class TLayoutPAF { lpPAFECF = 0, lpPAFNFCe = 1 };

// Error of the line writer: a missing file name, a value that does not fit its field, a negative value in
// a field without a sign. The message names the register, the field and the value.
class EFscTXTClassErro : public std::runtime_error
{
public:
    explicit EFscTXTClassErro(const QString &mensagem);
    QString Mensagem() const { return m_mensagem; }

private:
    QString m_mensagem;
};

// Base of every block writer: formats each field to its width, keeps the block's lines and appends them
// to the target file in Windows-1252 with CR LF.
class TFscTXTClass
{
public:
    using TErrorEvent = std::function<void(const QString &MsnError)>;

    TFscTXTClass() = default;
    virtual ~TFscTXTClass() = default;
    TFscTXTClass(const TFscTXTClass &) = delete;
    TFscTXTClass &operator=(const TFscTXTClass &) = delete;

    QString NomeArquivo() const { return m_nomeArquivo; }
    void SetNomeArquivo(const QString &nome) { m_nomeArquivo = nome; }
    QString Delimitador;
    bool TrimString = false;
    TErrorEvent OnError;
    QStringList Conteudo;

    // The validation messages of this writer since its buffer was last emptied (also given to OnError),
    // and the characters that Windows-1252 lacks and were written as their plain letter or a blank.
    QStringList Mensagens;
    QStringList Avisos;

    int Add(const QString &AString, bool AddDelimiter = true);
    void WriteBuffer();
    void LimpaConteudo();
    void Check(bool Condicao, const QString &Msg);
    void Check(bool Condicao, const QString &Msg, const QStringList &Fmt);

    // Field fills. `campo` names the field in the errors; the register is the one set with Registro().
    QString RFill(const QString &Value, int Size, QChar Caracter = u' ') const;
    QString LFill(const QString &Value, int Size, bool Nulo = false, QChar Caracter = u'0') const;
    QString LFill(Currency Value, int Size, int Decimal, const char *campo, bool Nulo = false,
                  QChar Caracter = u'0') const;
    QString LFill(qint64 Value, int Size, const char *campo, bool Nulo = false, QChar Caracter = u'0') const;
    // A date of 0 is blanks of the mask's width, so later fields keep their columns. Masks: "yyyymmdd",
    // "ddmmyyyy", "yyyymmddhhnnss".
    QString LFill(TDateTime Value, const QString &Mask, bool Nulo = true) const;

    // The register whose line is being made, for the error messages.
    void Registro(const QString &id) { m_registro = id; }

protected:
    // The marked-field filler: "?" when the record is not valid, else a blank.
    static QChar Marca(bool valido) { return valido ? u' ' : u'?'; }
    // True for an empty CNPJ or a valid 14-digit one.
    static bool CnpjAceito(const QString &cnpj);

private:
    [[noreturn]] void naoCabe(const char *campo, const QString &valor, int size) const;
    QString m_nomeArquivo;
    QString m_registro;
};

// The text with each letter Windows-1252 lacks written as its plain letter, else a blank; `trocados` gets
// one warning per character replaced.
QString AjustaParaCp1252(const QString &texto, QStringList *trocados = nullptr);
// The shortest decimal text of a value, "," as separator ("12,5", "-3").
QString TextoDecimal(Currency v);
// Accented Latin letters as their plain letters, anything else outside printable ASCII as a blank.
QString SemAcentosAscii(const QString &texto);

} // namespace tavil::fiscal::paf
