#!/usr/bin/env python3
"""Writes a golden remittance file from its hand-derived field table (campos.md beside it).

Each record of campos.md is a section "## <record>" with a table | positions | field | value | fill |:
  fill "="  the value is the whole field, exactly as wide as its positions;
  fill "e"  text, blanks on the right;   fill "d"  text, blanks on the left;
  fill "0"  zeros on the left;           fill "b"  blanks (no value).
Values are written between backticks. The script only pads, checks that the fields follow one another from
position 1 to the record's end (400 or 240) and writes the lines in Windows-1252 with CR LF. It is run by
hand when a table changes: python3 monta_golden.py <folder> <file name> <record width>.
"""
import re
import sys
from pathlib import Path


def campo(valor, largura, preenchimento, onde):
    if preenchimento == "b":
        assert valor == "", onde
        return " " * largura
    assert len(valor) <= largura, f"{onde}: {valor!r} has more than {largura} characters"
    if preenchimento == "=":
        assert len(valor) == largura, f"{onde}: {valor!r} is not {largura} characters"
        return valor
    if preenchimento == "e":
        return valor.ljust(largura)
    if preenchimento == "d":
        return valor.rjust(largura)
    if preenchimento == "0":
        return valor.rjust(largura, "0")
    raise ValueError(f"{onde}: unknown fill {preenchimento!r}")


def registros(texto, largura_registro):
    linhas, atual, proxima, nome = [], None, 1, None
    for linha in texto.splitlines():
        if linha.startswith("## "):
            if atual is not None:
                assert proxima == largura_registro + 1, f"{nome} ends at {proxima - 1}"
                linhas.append(atual)
            nome, atual, proxima = linha[3:].strip(), "", 1
            continue
        m = re.match(r"\|\s*(\d+)(?:-(\d+))?\s*\|[^|]*\|\s*(?:`(.*)`)?\s*\|\s*(\S)\s*\|", linha)
        if not m or atual is None:
            continue
        inicio = int(m.group(1))
        fim = int(m.group(2) or inicio)
        onde = f"{nome} {inicio}-{fim}"
        assert inicio == proxima, f"{onde}: expected position {proxima}"
        atual += campo(m.group(3) or "", fim - inicio + 1, m.group(4), onde)
        proxima = fim + 1
    assert proxima == largura_registro + 1, f"{nome} ends at {proxima - 1}"
    linhas.append(atual)
    return linhas


def main():
    pasta, nome, largura = Path(sys.argv[1]), sys.argv[2], int(sys.argv[3])
    linhas = registros((pasta / "campos.md").read_text(encoding="utf-8"), largura)
    (pasta / nome).write_bytes("".join(l + "\r\n" for l in linhas).encode("cp1252"))
    print(f"{pasta / nome}: {len(linhas)} records")


if __name__ == "__main__":
    main()
